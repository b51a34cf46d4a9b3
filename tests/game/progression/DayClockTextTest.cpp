/*
 * Checks how a translated layout and a DateTime become the clock's text, first through a lookup
 * function alone and then in the running test scene. A missing or broken layout falls back to the
 * plain date and time, so a bad translation still leaves a readable clock.
 */
#include "game/progression/DayClockText.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localisation/TranslationStore.h"
#include "game/progression/DayCycle.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <map>

namespace bm {
namespace {

DateTime ClockAt(const char* text) { return DateTime::Parse(text).value(); }

TEST(DayClockText, FormatsWithTheLanguagesLayoutAndNames) {
    std::map<std::string, std::string, std::less<>> texts = {
        {"DayCycle.clock", "{weekday}, {day}. {month} {year} - {time}"},
        {"DayCycle.weekday.1", "Montag"},
        {"DayCycle.month.6", "Juni"},
    };
    auto lookup = [&](std::string_view key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    };
    EXPECT_EQ(DayClockText::Format(ClockAt("2007-06-04 21:05"), lookup), "Montag, 4. Juni 2007 - 21:05");

    LogCapture log;
    for (const char* broken : {"{weekday", "{hour}", "{day:s}", "{month:>>{year}}", "{day:>1000}"}) {
        texts["DayCycle.clock"] = broken;
        for (int minute = 0; minute < 3; ++minute) // the clock text is redone every in-game minute
            EXPECT_EQ(DayClockText::Format(ClockAt("2007-06-04 21:05"), lookup), "2007-06-04 21:05") << broken;
    }
    // Fifteen failed calls leave five errors: a layout is reported when first seen, not again at
    // each minute's redraw.
    EXPECT_EQ(log.Count(LogLevel::Error), 5) << "each broken layout once";
    texts["DayCycle.clock"] = "";
    EXPECT_EQ(DayClockText::Format(ClockAt("2007-06-04 21:05"), lookup), "2007-06-04 21:05");
    EXPECT_EQ(DayClockText::Format(ClockAt("2007-06-04 21:05"), {}), "2007-06-04 21:05");
}

TEST(DayClockText, TheTestActShowsTheDayPassing) {
    test::TestGame game({.startScene = "acttest"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.Step();
    auto* clock = FindObjectOfType<DayClockText>();
    ASSERT_NE(clock, nullptr);
    Text* text = clock->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Sunday 3 June 2007   06:00");
    // An in-game hour lasts 300 / 24 = 12.5 s. The extra 0.1 s takes the clock just past 09:00, so
    // rounding in the frame steps cannot leave it at 08:59.
    game.StepSeconds(12.5f * 3 + 0.1f); // three in-game hours and a little
    EXPECT_EQ(text->text, "Sunday 3 June 2007   09:00");
    game.StepSeconds(300.0f);
    EXPECT_EQ(text->text, "Monday 4 June 2007   09:00");
}

} // namespace
} // namespace bm
