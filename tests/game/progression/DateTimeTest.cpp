/*
 * Pins down the calendar and time-span values the day clock is built on. Text is parsed strictly
 * into a DateTime, whose arithmetic counts in whole milliseconds, and subtracting two of them
 * gives a TimeSpan. The tests go from parsing to arithmetic to span components, with expected
 * values written as parsed literals.
 */
#include "game/progression/DateTime.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

DateTime At(const char* text) {
    auto t = DateTime::Parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    // A mistyped literal fails the check above and then yields a default DateTime, so the calling
    // test carries on and reports its other results.
    return t.value_or(DateTime{});
}

TEST(DateTime, ParsesDatesAndTimesAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int year, month, day, hour, minute;
    };
    // Surrounding spaces are accepted, but every field needs its full width and range: "2007-6-3"
    // and hour 24 fail. 29 February passes in 2008 and fails in 2007.
    const Case cases[] = {
        {"2007-06-03", true, 2007, 6, 3, 0, 0},
        {"2007-06-03 00:00", true, 2007, 6, 3, 0, 0},
        {" 2008-02-29 23:59 ", true, 2008, 2, 29, 23, 59},
        {"2007-02-29", false, 0, 0, 0, 0, 0},
        {"2007-13-01", false, 0, 0, 0, 0, 0},
        {"2007-06-00", false, 0, 0, 0, 0, 0},
        {"2007-06-03 24:00", false, 0, 0, 0, 0, 0},
        {"2007-06-03 12:60", false, 0, 0, 0, 0, 0},
        {"2007-06-03T12:00", false, 0, 0, 0, 0, 0},
        {"03.06.2007", false, 0, 0, 0, 0, 0},
        {"2007-6-3", false, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0},
        {"next tuesday", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto t = DateTime::Parse(c.text);
        // This has to be fatal, because the field checks below dereference t.
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(t->Year(), c.year) << c.text;
        EXPECT_EQ(t->Month(), c.month) << c.text;
        EXPECT_EQ(t->Day(), c.day) << c.text;
        EXPECT_EQ(t->Hour(), c.hour) << c.text;
        EXPECT_EQ(t->Minute(), c.minute) << c.text;
    }
}

TEST(DateTime, CalendarArithmetic) {
    DateTime start = At("2007-06-03");
    // 31 + 28 + 31 + 30 + 31 days up to the end of May, plus 3.
    EXPECT_EQ(start.DayOfYear(), 154);
    EXPECT_EQ(start.DayOfWeek(), 0); // a Sunday
    EXPECT_EQ(At("2008-12-31").DayOfYear(), 366);
    EXPECT_EQ(At("2007-12-31").AddDays(1), At("2008-01-01"));
    EXPECT_EQ(At("2008-02-28").AddDays(1), At("2008-02-29"));

    // Fractional minutes are rounded to the millisecond; 1440 minutes is one day.
    EXPECT_EQ(start.AddMinutes(1440.0), At("2007-06-04"));
    EXPECT_EQ(start.AddMinutes(4.8).Ticks() - start.Ticks(), 288000);
    // 0.0000251 minutes is 1.506 ms, which rounds to 2; cutting off the fraction would give 1.
    EXPECT_EQ(start.AddMinutes(0.0000251).Ticks() - start.Ticks(), 2);
    EXPECT_EQ(start.AddMinutes(390.0).ToString(), "2007-06-03 06:30");

    DateTime evening = At("2007-06-03 19:45");
    EXPECT_EQ(evening.Date(), start);
    EXPECT_EQ(evening.TimeOfDay(), TimeSpan::FromHoursMinutes(19, 45));
    EXPECT_EQ(evening - start, TimeSpan::FromMinutes(19 * 60 + 45));
}

TEST(TimeSpan, TimeOfDayTextAndComponents) {
    EXPECT_EQ(TimeSpan::ParseTimeOfDay("09:00"), TimeSpan::FromHoursMinutes(9, 0));
    EXPECT_EQ(TimeSpan::ParseTimeOfDay("23:59"), TimeSpan::FromHoursMinutes(23, 59));
    for (const char* bad : {"9:00", "24:00", "12:61", "-1:00", "12-00", "", "12:00:00"})
        EXPECT_FALSE(TimeSpan::ParseTimeOfDay(bad).has_value()) << bad;

    // One day, 2 h 30 min and 15 s. Each component is the remainder after the larger units, so
    // Hours is 2 and not 26, and the text shows hours and minutes only.
    TimeSpan span{TimeSpan::MillisPerDay + TimeSpan::FromHoursMinutes(2, 30).milliseconds + 15 * TimeSpan::MillisPerSecond};
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    EXPECT_EQ(span.ToString(), "02:30");
}

} // namespace
} // namespace bm
