/*
 * Formats amounts through layouts and checks that one which cannot take the single amount, such as
 * {1} or an unclosed {0, gives the bare number and logs a warning.
 */
#include "game/ui/MoneyText.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(MoneyTextTest, FormatsTheAmountAndFallsBackToItWhenTheLayoutDoesNotFit) {
    LogCapture log;
    struct Case {
        const char* layout;
        int32_t money;
        const char* text;
    };
    for (const Case& c : {Case{"{0} €", 300, "300 €"}, Case{"€{0}", -15, "€-15"}, Case{"{1} €", 42, "42"},
                          Case{"{0", 7, "7"}}) {
        EXPECT_EQ(MoneyText::Format(c.layout, c.money), c.text) << c.layout;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not format"));
}

} // namespace
} // namespace bm
