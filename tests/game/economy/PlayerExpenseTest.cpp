/*
 * Checks how one expense turns into a booked amount and a language file entry, and how a balance
 * groups bookings by category. An expense is a cost when positive and an income when negative,
 * which decides whether it is halved. The balance tests need no running game.
 */
#include "game/economy/PlayerBalance.h"
#include "game/economy/PlayerExpense.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace bm {
namespace {

TEST(PlayerExpense, BookedAmountHalvesCostsAndTruncatesTowardZero) {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    // Costs are halved and negated: 3 gives -1.5, truncated to -1. Incomes just change sign: -50
    // gives 50. Max rounds up to 2^31 as a float, hence a half of 2^30, and the negated Min is one
    // more than Max can hold.
    const struct {
        int32_t amount;
        int32_t booked;
    } cases[] = {
        {20, -10}, {30, -15}, {3, -1}, {1, 0}, {2, -1}, {0, 0}, {-50, 50}, {-1, 1},
        {Max, -1073741824}, // half of 2^31 - 1 in single precision
        {Min, Max},         // an income too large for the range saturates
    };
    for (const auto& c : cases) {
        PlayerExpense e{"Rent", c.amount};
        EXPECT_EQ(e.BookedAmount(), c.booked) << "amount " << c.amount;
    }
}

TEST(PlayerExpense, WriteAddsACommentedLanguageFileEntry) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("translations");
    // The comment keeps the raw name, while the field text gets square brackets in place of the
    // angle ones.
    PlayerExpense{"Paint <b>and</b> brushes", 20}.Write("Act1.1.Spawner.AgentSpawner.playerExpenses.[0]", root);

    std::ostringstream out;
    // Raw format adds no whitespace, so the line breaks and tabs expected below come from Write
    // itself.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(out.str(),
              "<translations>\n\t<!--expense name 'Paint <b>and</b> brushes' for the economy ui-->\n\t"
              "<field id=\"Act1.1.Spawner.AgentSpawner.playerExpenses.[0].name\">Paint [b]and[/b] brushes</field>"
              "</translations>");
}

TEST(PlayerBalance, KeepsCategoriesInFirstBookingOrderAndSumsThem) {
    PlayerBalance balance;
    balance.AddBalanceItem("Sales", "Sunrise", 120);
    balance.AddBalanceItem("Rent", "n/a", -10);
    balance.AddBalanceItem("Sales", "Dusk", 80);
    balance.AddBalanceItem("Upgrades", "frame", -30);

    ASSERT_EQ(balance.budgetItems().size(), 3u);
    EXPECT_EQ(balance.budgetItems()[0].name, "Sales");
    EXPECT_EQ(balance.budgetItems()[1].name, "Rent");
    EXPECT_EQ(balance.budgetItems()[2].name, "Upgrades");
    const auto* sales = balance.Find("Sales");
    ASSERT_NE(sales, nullptr);
    ASSERT_EQ(sales->size(), 2u);
    EXPECT_EQ((*sales)[0].name, "Sunrise");
    EXPECT_EQ((*sales)[1].name, "Dusk");
    // Not strictly less, because two quick bookings may share a time stamp.
    EXPECT_LE((*sales)[0].timeStamp, (*sales)[1].timeStamp);
    EXPECT_EQ(balance.Sum("Sales"), 200);
    EXPECT_EQ(balance.Sum("Taxes"), 0);
    EXPECT_EQ(balance.Find("Taxes"), nullptr);
    // 200 - 10 - 30.
    EXPECT_EQ(balance.Total(), 160);
}

} // namespace
} // namespace bm
