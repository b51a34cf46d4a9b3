/*
 * Runs the "acttest" scene headlessly through one whole in-game day and checks the result in the
 * captured log. The clock must end on the next date, and the day's four announcements must appear
 * in order.
 */
#include "game/localisation/TranslationStore.h"
#include "game/progression/DayCycle.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

TEST(ActScene, AFullDayRunsItsEventsInOrder) {
    test::TestGame game({.startScene = "acttest"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    ASSERT_NE(TranslationStore::Instance(), nullptr);
    EXPECT_EQ(TranslationStore::Instance()->currentKey(), "en-gb");

    game.Step(18000); // 300 s at 1/60 s: one in-game day from 06:00
    DayCycle* clock = DayCycle::instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->today(), DateTime::Parse("2007-06-04").value());

    const std::vector<std::string> expected = {
        "DAY begins! [2007-06-03 09:00]",
        "TAX warning: bills inbound! [2007-06-03 19:00]",
        "DAY ends! [2007-06-03 19:00]",
        "TAX man: the day's bills [2007-06-03 21:00]",
    };
    // Starting below index 0 lets the first expected line be the very first log entry. After that
    // each index must be strictly greater than the last, so two lines stamped 19:00 still have a
    // fixed order.
    int last = -1;
    for (const std::string& line : expected) {
        int at = game.log().IndexOf(line);
        EXPECT_GT(at, last) << line;
        last = at;
    }
    EXPECT_EQ(game.log().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace bm
