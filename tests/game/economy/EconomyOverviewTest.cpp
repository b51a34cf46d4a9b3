// The books: the colour-coded amounts, the order of the rows, and the table with its totals and
// cash for an empty, a selling and a costly day.

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/economy/EconomyOverviewUI.h"
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

// Builds the books panel by hand inside a booted game and compares the texts it writes with the
// player's economy. SetUp makes three columns and three sum fields under one root and hands them
// to the panel; a test then fills the settled and running balances, opens a session and reads each
// column back from its child objects. The game must have booted and stepped once before the
// economy is fetched. The economy keeps its bookings between openings, so the table test clears it
// before each day.
class EconomyOverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step();
        economy = Player::Instance()->economy();
        GameObject* root = CreateUIObject("Economy Overview");
        books = root->AddComponent<EconomyOverviewUI>();
        auto column = [&](const char* name) { return static_cast<RectTransform*>(CreateUIObject(name, static_cast<RectTransform*>(root->transform()))->transform()); };
        auto field = [&](const char* name) { return CreateUIObject(name, static_cast<RectTransform*>(root->transform()))->AddComponent<Text>(); };
        books->categoriesParent.Reset(column("Categories"));
        books->lastWeekParent.Reset(column("Last Settled"));
        books->currentWeekParent.Reset(column("Today"));
        books->lastWeekSumField.Reset(field("Last Total"));
        books->currentWeekSumField.Reset(field("Today Total"));
        books->cashField.Reset(field("Cash"));
    }
    // The texts of one column, top to bottom.
    static std::vector<std::string> Column(RectTransform* c) {
        std::vector<std::string> out;
        // Follows child order, which is the order of the rows on screen; each child must carry a
        // Text, as it is dereferenced unchecked.
        for (int i = 0; i < c->childCount(); ++i) out.push_back(c->GetChild(i)->gameObject()->GetComponent<Text>()->text);
        return out;
    }

    test::TestGame game;
    PlayerEconomy* economy = nullptr;
    EconomyOverviewUI* books = nullptr;
};

TEST_F(EconomyOverviewTest, AmountsAreDashesOrColouredFigures) {
    books->positiveResultColor = Color(0, 1, 0, 1);
    // Half of 255 is 127.5 and the expected tag has 7f, which is 127: the channel is cut down, not
    // rounded up. Zero gets a dash with no colour at all.
    books->negativeResultColor = Color(1, 0.5f, 0, 1);
    const std::pair<int32_t, const char*> cases[] = {
        {0, "-"}, {250, "<color=#00ff00>250</color>"}, {-40, "<color=#ff7f00>-40</color>"}, {1, "<color=#00ff00>1</color>"}};
    for (auto [value, text] : cases) EXPECT_EQ(books->StringifyInt(value), text) << value;
}

TEST_F(EconomyOverviewTest, RowsRunBothBooksThenTodaysOnlyThenTheSettledOnly) {
    PlayerBalance running, previous;
    // Items of one category are summed into a single row: the two sales of 120 and 80 become 200,
    // whatever their item names. The books list the shared categories in opposite orders, so the
    // result also shows which order is followed.
    running.AddBalanceItem("Frames", "gilt", -30);
    running.AddBalanceItem(PlayerEconomy::SalesCategory, "Harbour", 120);
    running.AddBalanceItem("Rent", "n/a", -10);
    running.AddBalanceItem(PlayerEconomy::SalesCategory, "Meadow", 80);
    previous.AddBalanceItem("Rent", "n/a", -10);
    previous.AddBalanceItem("Paint", "n/a", -7);
    previous.AddBalanceItem(PlayerEconomy::SalesCategory, "Dusk", 50);
    // The sales key is replaced by this display name in the finished rows; other categories appear
    // under their own names.
    economy->PaintingsSalesCategoryName = "Verkäufe";
    using Row = EconomyOverviewUI::Row;
    // Each row holds the name, the settled amount and today's amount. Sales and Rent are in both
    // books and come first, in today's order; Frames is only in today's and gets 0 for the settled
    // side; Paint is only in the settled one and gets 0 for today.
    EXPECT_EQ(EconomyOverviewUI::Rows(running, previous, economy),
              (std::vector<Row>{{"Verkäufe", 50, 200}, {"Rent", -10, -10}, {"Frames", 0, -30}, {"Paint", -7, 0}}));
}

TEST_F(EconomyOverviewTest, TheTableShowsIncomeTodayAndTheCashAfterThePayout) {
    struct Day {
        const char* what;
        int32_t money;
        std::vector<std::pair<std::string, int32_t>> previous, running;
        std::vector<std::string> lastWeek, today;
        std::string lastTotal, todayTotal, cash;
    };
    // The opening tag, such as <color=#00ff00>, is 15 characters long. Cutting it from real output
    // keeps the expected texts right whatever colours the panel starts with.
    const std::string green = books->StringifyInt(1).substr(0, 15), red = books->StringifyInt(-1).substr(0, 15);
    // Today's column shows income only: the sale of 250 appears and brings the cash to 300 + 250 =
    // 550, while the cost of 20 shows as a dash and leaves the cash at 300. The settled column
    // does show its costs. A category booked in one book still gets a row in both columns, with a
    // dash on the empty side.
    const Day days[] = {
        {"nothing booked", 0, {}, {}, {}, {}, "-", "-", "-"},
        {"a sale", 300, {}, {{PlayerEconomy::SalesCategory, 250}}, {"<b>-</b>"}, {"<b>" + green + "250</color></b>"}, "-", green + "250</color>",
         green + "550</color>"},
        {"costs only", 300, {{"Rent", -40}}, {{"Rent", -20}}, {"<b>" + red + "-40</color></b>"}, {"<b>-</b>"}, red + "-40</color>", "-",
         green + "300</color>"},
    };
    for (const Day& d : days) {
        economy->LastWeekBudget.Clear();
        economy->FlushBalance(); // empties the running books
        // Set after the flush, so the cash starts from exactly this amount whatever the flush did
        // to it.
        economy->SetMoney(d.money);
        // Cleared again so that nothing the flush may have put there shows up as a settled row.
        economy->LastWeekBudget.Clear();
        for (const auto& [c, a] : d.previous) economy->LastWeekBudget.AddBalanceItem(c, "x", a);
        // The argument order differs from the line above: AddTransaction takes the amount first,
        // AddBalanceItem takes it last.
        for (const auto& [c, a] : d.running) economy->AddTransaction(a, c, "x");
        // Opens over the previous day's session without closing it. The columns are read before
        // the next frame, so the old rows must already be out of them when this returns.
        books->BeginSession({}, nullptr, {});
        EXPECT_EQ(Column(books->lastWeekParent.Get()), d.lastWeek) << d.what;
        EXPECT_EQ(Column(books->currentWeekParent.Get()), d.today) << d.what;
        EXPECT_EQ(books->lastWeekSumField->text, d.lastTotal) << d.what;
        EXPECT_EQ(books->currentWeekSumField->text, d.todayTotal) << d.what;
        EXPECT_EQ(books->cashField->text, d.cash) << d.what;
        game.Step(); // the old rows go
    }
}

TEST_F(EconomyOverviewTest, ClosingEndsTheViewingOnceAndSoDoesHidingThePanel) {
    int ended = 0;
    books->BeginSession({}, nullptr, [&] { ++ended; });
    books->OnCloseButtonPressed();
    // The second press finds no session left and must not call the callback again, so the count
    // stays at 1.
    books->OnCloseButtonPressed();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(books->session.has_value());
    books->BeginSession({}, nullptr, [&] { ++ended; });
    // Hiding the panel without pressing close has to end the new session too, or whoever waits for
    // the callback would wait for ever.
    books->gameObject()->SetActive(false);
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace bm
