#pragma once
// DateTime: a calendar date and time of day (proleptic Gregorian, no time zone) with
// millisecond resolution. The in-game clock is built on it.
//
//   DateTime start = DateTime::Parse("2007-06-03 00:00").value();
//   DateTime now = start.AddMinutes(390.0);      // 2007-06-03 06:30
//   now.DayOfYear();                             // 154

#include "game/progression/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

class DateTime {
public:
    // 0001-01-01 00:00.
    constexpr DateTime() = default;
    // Midnight of the date; nothing if the date does not exist (2007-02-30) or year is outside 1..9999.
    static std::optional<DateTime> FromDate(int year, int month, int day);
    // "yyyy-MM-dd" or "yyyy-MM-dd HH:mm" (leading and trailing spaces ignored); nothing on anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    int Year() const;
    int Month() const;     // 1..12
    int Day() const;       // 1..31
    int Hour() const;      // 0..23
    int Minute() const;    // 0..59
    int Second() const;    // 0..59
    int DayOfYear() const; // 1..366
    int DayOfWeek() const; // 0 Sunday .. 6 Saturday
    // Midnight of the same day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Adds a fractional number of minutes, rounded to the nearest millisecond.
    DateTime AddMinutes(double minutes) const;
    DateTime AddDays(int days) const { return *this + TimeSpan{days * TimeSpan::MillisPerDay}; }

    DateTime operator+(TimeSpan span) const { return FromTicks(millis_ + span.milliseconds); }
    TimeSpan operator-(const DateTime& other) const { return {millis_ - other.millis_}; }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

    // "yyyy-MM-dd HH:mm".
    std::string ToString() const;
    // Milliseconds since 0001-01-01 00:00.
    int64_t Ticks() const { return millis_; }
    static DateTime FromTicks(int64_t millis);

private:
    int64_t millis_ = 0;
};

} // namespace bm
