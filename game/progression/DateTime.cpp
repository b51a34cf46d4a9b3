/*
 * Converts between calendar fields and one signed count of milliseconds since 0001-01-01, the only
 * value a DateTime stores. FromDate and Parse check their input and reduce it to that count; the
 * getters work the fields out again on each call through MillisOfDay and CivilOf, with std::chrono
 * doing the calendar arithmetic.
 */
#include "game/progression/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace bm {

namespace {
using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, so that sys_days arithmetic can be used.
const int64_t EpochOffsetDays = -sys_days(year(1) / January / 1).time_since_epoch().count();

// The remainder of a negative number is negative in C++, so a day is added: -1 becomes 86399999,
// the last millisecond of the day before.
int64_t MillisOfDay(int64_t millis) {
    int64_t r = millis % TimeSpan::MillisPerDay;
    return r < 0 ? r + TimeSpan::MillisPerDay : r;
}

year_month_day CivilOf(int64_t millis) {
    // Taking off the time of day first makes the division exact, so times before year 1 round down
    // to their own day: -1 gives day -1, not day 0.
    int64_t dayIndex = (millis - MillisOfDay(millis)) / TimeSpan::MillisPerDay;
    return year_month_day(sys_days(days{static_cast<int>(dayIndex - EpochOffsetDays)}));
}

// Accepts digits only, so signs and inner spaces fail, and leaves out untouched on failure. The
// text must be short enough for an int; Parse passes at most four digits.
bool ParseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
} // namespace

std::optional<DateTime> DateTime::FromDate(int y, int m, int d) {
    if (y < 1 || y > 9999) return std::nullopt;
    year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (m < 1 || d < 1 || !ymd.ok()) return std::nullopt;
    // Shifts the count from 1970 to year 1: 0001-01-02 is day -719161 for sys_days and, with the
    // offset of 719162, day 1 here.
    int64_t days = sys_days(ymd).time_since_epoch().count() + EpochOffsetDays;
    return FromTicks(days * TimeSpan::MillisPerDay);
}

// The length test comes first because the separator checks index characters 4 and 7.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    // yyyy-MM-dd
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!ParseNumber(text.substr(0, 4), y) || !ParseNumber(text.substr(5, 2), m) || !ParseNumber(text.substr(8, 2), d))
        return std::nullopt;
    auto date = FromDate(y, m, d);
    if (!date) return std::nullopt;
    std::string_view rest = text.substr(10);
    if (rest.empty()) return date;
    // A time must be set off by a space, so "2007-06-03T06:30" is refused, while several spaces
    // are trimmed away.
    if (rest.front() != ' ') return std::nullopt;
    auto time = TimeSpan::ParseTimeOfDay(Trim(rest));
    if (!time) return std::nullopt;
    return *date + *time;
}

DateTime DateTime::FromTicks(int64_t millis) {
    DateTime t;
    t.millis_ = millis;
    return t;
}

int DateTime::Year() const { return static_cast<int>(CivilOf(millis_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(millis_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(millis_).day())); }
int DateTime::Hour() const { return static_cast<int>(MillisOfDay(millis_) / TimeSpan::MillisPerHour); }
// Whole minutes of the day, then the part within the hour: 06:30 is minute 390, which leaves 30.
int DateTime::Minute() const { return static_cast<int>(MillisOfDay(millis_) / TimeSpan::MillisPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(MillisOfDay(millis_) / TimeSpan::MillisPerSecond % 60); }

int DateTime::DayOfYear() const {
    year_month_day ymd = CivilOf(millis_);
    return static_cast<int>((sys_days(ymd) - sys_days(ymd.year() / January / 1)).count()) + 1;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(weekday(sys_days(CivilOf(millis_))).c_encoding());
}

DateTime DateTime::Date() const { return FromTicks(millis_ - MillisOfDay(millis_)); }
TimeSpan DateTime::TimeOfDay() const { return {MillisOfDay(millis_)}; }

DateTime DateTime::AddMinutes(double minutes) const {
    double millis = minutes * static_cast<double>(TimeSpan::MillisPerMinute);
    // Rounding instead of truncating keeps an inexact product such as 5.9999999 from losing a
    // millisecond, which would add up over many small steps.
    return FromTicks(millis_ + static_cast<int64_t>(std::llround(millis)));
}

std::string DateTime::ToString() const {
    // Seconds are cut off, not rounded: 06:30:59 gives 06:30.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", Year(), Month(), Day(), Hour(), Minute());
}

} // namespace bm
