/*
 * Checks the player's money book-keeping against a booted test game. Transactions and daily
 * expenses gather in the current budget without touching the money; a flush then settles them and
 * moves that budget into LastWeekBudget. FlushBalance settles the full sum, while FlushFresh pays
 * out the sales and drops the rest. The tests share a fixture that steps the game once, so the
 * economy has its start money, and records the values sent through OnMoneyChange.
 */
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

class PlayerEconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(); // the economy starts: money = start money
        economy = Player::Instance()->economy();
        ASSERT_NE(economy, nullptr);
        // Subscribed after the first step, so setting the start money is not recorded and changes
        // begins empty in the tests.
        economy->OnMoneyChange.Add([this](int32_t value) { changes.push_back(value); });
    }

    test::TestGame game;
    // Borrowed from the player singleton; the fixture does not own it.
    PlayerEconomy* economy = nullptr;
    std::vector<int32_t> changes;
};

TEST_F(PlayerEconomyTest, StartsWithTheTemplateStartMoney) {
    EXPECT_EQ(economy->StartMoney(), 300);
    EXPECT_EQ(economy->money(), 300);
}

TEST_F(PlayerEconomyTest, MoneyChangesOnlyWhenTheBalanceIsSettledInFull) {
    economy->AddTransaction(250, "Sales", "Sunrise");
    economy->AddTransaction(-30, "Upgrades", "frame");
    EXPECT_EQ(economy->money(), 300);
    EXPECT_TRUE(changes.empty());

    // 300 + 250 - 30 = 520, reported once with the final value and not once per transaction.
    economy->FlushBalance();
    EXPECT_EQ(economy->money(), 520);
    EXPECT_EQ(changes, std::vector<int32_t>{520});
    EXPECT_TRUE(economy->PlayerBudget().Empty());
    EXPECT_EQ(economy->LastWeekBudget.Sum("Sales"), 250);
    EXPECT_EQ(economy->LastWeekBudget.Sum("Upgrades"), -30);
}

// Sales are booked under a fixed id and only shown translated: a language change during the
// day neither drops them when the sales are settled nor changes what the books call them.
TEST_F(PlayerEconomyTest, SalesSurviveALanguageChangeMidDay) {
    economy->AddTransaction(120, PlayerEconomy::SalesCategory, "Harbour");
    economy->PaintingsSalesCategoryName = "Verkäufe";
    economy->AddTransaction(80, PlayerEconomy::SalesCategory, "Meadow");
    EXPECT_EQ(economy->CategoryDisplayName(PlayerEconomy::SalesCategory), "Verkäufe");
    EXPECT_EQ(economy->CategoryDisplayName("Rent"), "Rent");
    economy->FlushFresh();
    // 300 + 120 + 80: the bookings from before and after the renaming are both paid.
    EXPECT_EQ(economy->money(), 500);
}

TEST_F(PlayerEconomyTest, FlushFreshPaysTheSalesAndDropsEverythingElse) {
    // Expenses are booked at half price, so 40 becomes -20.
    economy->AddDailyExpenses({{"Rent", 40}});
    economy->AddTransaction(100, "Sales", "Dusk");
    economy->FlushFresh();
    EXPECT_EQ(economy->money(), 400); // the rent of -20 is never charged
    EXPECT_EQ(changes, std::vector<int32_t>{400});
    EXPECT_EQ(economy->LastWeekBudget.Sum("Rent"), -20);
    EXPECT_TRUE(economy->PlayerBudget().Empty());

    // Without sales the money is not touched at all, and the balance still moves on.
    changes.clear();
    economy->AddTransaction(-30, "Upgrades", "frame");
    economy->FlushFresh();
    EXPECT_EQ(economy->money(), 400);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(economy->LastWeekBudget.Sum("Upgrades"), -30);
    // The second flush replaces last week's budget as a whole, so the rent of the first is gone.
    EXPECT_EQ(economy->LastWeekBudget.Find("Rent"), nullptr);
}

TEST_F(PlayerEconomyTest, EndlessHandoutCancelsHalfPricedExpenses) {
    economy->AddDailyExpenses({{"Rent", 20}, {"Paint", 30}, {"Handouts", -50}});
    EXPECT_EQ(economy->PlayerBudget().Sum("Rent"), -10);
    EXPECT_EQ(economy->PlayerBudget().Sum("Paint"), -15);
    EXPECT_EQ(economy->PlayerBudget().Sum("Handouts"), 50);
    // -10 - 15 + 50 = 25 on top of 300. A negative expense is an income and is booked in full, not
    // halved.
    economy->FlushBalance();
    EXPECT_EQ(economy->money(), 325);
}

TEST_F(PlayerEconomyTest, FirstDayExpensesAlsoFillTheEmptyPreviousBalance) {
    economy->AddDailyExpenses({{"Rent", 20}, {"Paint", 3}, {"Tea", 1}});
    const PlayerBalance& last = economy->LastWeekBudget;
    ASSERT_EQ(last.budgetItems().size(), 3u);
    EXPECT_EQ(last.Sum("Rent"), -10);
    EXPECT_EQ(last.Sum("Paint"), -1);
    ASSERT_NE(last.Find("Tea"), nullptr);
    // Half of 1 truncates to 0, yet the entry is still booked, so the item can be listed.
    EXPECT_EQ(last.Find("Tea")->front().amount, 0);
    EXPECT_EQ(last.Find("Tea")->front().name, "n/a");

    // Last week's budget is no longer empty now, so this day goes to the current budget alone: -10
    // - 10 = -20.
    economy->AddDailyExpenses({{"Rent", 20}});
    EXPECT_EQ(economy->LastWeekBudget.Sum("Rent"), -10); // later days leave it alone
    EXPECT_EQ(economy->PlayerBudget().Sum("Rent"), -20);
}

TEST_F(PlayerEconomyTest, ExpenseNamesComeFromTheLanguageFile) {
    PlayerExpense expense{"Farbe", 30};
    expense.Translate("acttest.Manager.AgentSpawner.playerExpenses.[1]");
    EXPECT_EQ(expense.name, "Paint and canvas");
    EXPECT_EQ(expense.amount, 30);
}

TEST_F(PlayerEconomyTest, MoneySaturatesInsteadOfWrapping) {
    economy->SetMoney(std::numeric_limits<int32_t>::max() - 5);
    // The plain sum would pass the int32 maximum by 95.
    economy->AddTransaction(100, "Sales", "Masterpiece");
    economy->FlushBalance();
    EXPECT_EQ(economy->money(), std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace bm
