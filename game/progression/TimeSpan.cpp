/*
 * Converts between TimeSpan and "HH:MM" text, strictly when parsing and from the hour and minute
 * components when printing.
 */
#include "game/progression/TimeSpan.h"

#include <fmt/format.h>

namespace bm {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> ParseTwoDigits(std::string_view text) {
    if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}
} // namespace

std::optional<TimeSpan> TimeSpan::ParseTimeOfDay(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    auto hours = ParseTwoDigits(text.substr(0, 2));
    auto minutes = ParseTwoDigits(text.substr(3, 2));
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    // "09:30" gives 570 minutes, or 34200000 ms; "9:30" has already failed the length test.
    return FromHoursMinutes(*hours, *minutes);
}

// Whole days drop out: 25 hours print as "01:00".
std::string TimeSpan::ToString() const { return fmt::format("{:02}:{:02}", Hours(), Minutes()); }

} // namespace bm
