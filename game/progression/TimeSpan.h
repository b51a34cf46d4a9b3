#pragma once
// TimeSpan: a signed length of time in whole milliseconds. The day cycle uses spans as
// times of day ("09:00") and as delays; only their hours and minutes components matter there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

struct TimeSpan {
    int64_t milliseconds = 0;

    static constexpr int64_t MillisPerSecond = 1000;
    static constexpr int64_t MillisPerMinute = 60 * MillisPerSecond;
    static constexpr int64_t MillisPerHour = 60 * MillisPerMinute;
    static constexpr int64_t MillisPerDay = 24 * MillisPerHour;

    static constexpr TimeSpan FromHoursMinutes(int hours, int minutes) {
        return {hours * MillisPerHour + minutes * MillisPerMinute};
    }
    static constexpr TimeSpan FromMinutes(int64_t minutes) { return {minutes * MillisPerMinute}; }
    // "HH:MM" with 0 <= HH <= 23 and 0 <= MM <= 59; nothing on any other text.
    static std::optional<TimeSpan> ParseTimeOfDay(std::string_view text);

    // Components, with the sign of the span: Days() whole days, Hours() 0..23, Minutes() 0..59.
    constexpr int64_t Days() const { return milliseconds / MillisPerDay; }
    constexpr int Hours() const { return static_cast<int>(milliseconds / MillisPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(milliseconds / MillisPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(milliseconds / MillisPerSecond % 60); }

    // "HH:MM" of the hours and minutes components.
    std::string ToString() const;

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

} // namespace bm
