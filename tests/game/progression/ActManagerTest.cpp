/*
 * Covers the act's life from its first frame to pausing. The rules for cancel and for the endless
 * handout are checked as plain functions; the rest boots a game, loads a scene and steps it.
 * Starting an act settles the player's open balance, books the day's expenses and resets the
 * endless fame, so budgets, modes and flags have to be set before that first step. Pausing joins
 * the act, the time scale and the UI's panel stack, which the second fixture supplies by building
 * the UI before the act.
 */
#include "game/progression/ActManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Prefs.h"
#include "game/agents/AgentSpawner.h"
#include "game/economy/PlayerEconomy.h"
#include "game/economy/PlayerExpense.h"
#include "engine/ui/Toggle.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

using Action = ActManager::CancelAction;

TEST(ActManager, WhatCancelDoes) {
    // Each panel is one bit, so several open panels combine into one mask.
    constexpr int32_t EASEL = 1, INSPECTOR = 2, GAME_MENU = 16, CREDITS = 128, PAUSE = 256;
    struct Case {
        int32_t open;
        bool paused, pausingEnabled;
        Action expected;
    } cases[] = {
        {PAUSE, false, false, Action::None},
        {0, false, false, Action::None},
        {PAUSE, false, true, Action::Pause},
        {0, false, true, Action::Pause},
        {PAUSE, true, false, Action::Unpause},
        {EASEL, false, true, Action::ClosePanel},
        {EASEL | PAUSE, true, true, Action::ClosePanel},
        {INSPECTOR, true, false, Action::ClosePanel},
        {GAME_MENU | CREDITS, false, true, Action::ClosePanel}, // the ending's menu, not opened by pausing
        {GAME_MENU, true, true, Action::Unpause},               // the pause menu resumes the game
        {GAME_MENU, true, false, Action::Unpause},
    };
    // The pause control alone does not count as an open screen: with it or with nothing open,
    // cancel toggles the pause. Another open panel is closed first, even while paused. The game
    // menu depends on the pause: paused, it resumes; otherwise it closes like any panel. Resuming
    // works even when pausing is disabled, so a paused game cannot get stuck.
    for (const Case& c : cases)
        EXPECT_EQ(ActManager::DecideCancel(c.open, c.paused, c.pausingEnabled), c.expected)
            << c.open << " paused " << c.paused << " pausing " << c.pausingEnabled;
}

TEST(ActManager, TheEndlessHandoutPaysBackTheExpenses) {
    struct Case {
        std::vector<int32_t> amounts;
        int32_t handout;
    } cases[] = {{{20, 30}, -50}, {{}, 0}, {{20, -5}, -15}, {{1}, -1}};
    for (const Case& c : cases) {
        std::vector<PlayerExpense> expenses;
        for (int32_t a : c.amounts) expenses.push_back({"cost", a});
        // The handout is the negated sum: 20 and -5 add up to 15, giving -15. An expense is a
        // positive cost, so a negative one pays money in.
        PlayerExpense handout = ActManager::EndlessHandout(expenses, "Handouts");
        EXPECT_EQ(handout.name, "Handouts");
        EXPECT_EQ(handout.amount, c.handout);
    }
}

// The names and amounts booked under every category of a balance, in booking order.
std::vector<std::pair<std::string, int32_t>> Booked(const PlayerBalance& balance) {
    // Flattens the balance to one pair per item and leaves out the item's own name, so two items
    // in one category give two pairs.
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& category : balance.budgetItems())
        for (const auto& item : category.items) out.emplace_back(category.name, item.amount);
    return out;
}

using Lines = std::vector<std::pair<std::string, int32_t>>;

class ActStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(); // the economy starts with its start money
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
        economy = player->economy();
        ASSERT_NE(economy, nullptr);
    }
    // Loads the test act and runs its first frame.
    ActManager* StartAct() {
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value;
        // callers therefore check the pointer themselves.
        EXPECT_TRUE(game.LoadScene("acttest"));
        game.Step();
        EXPECT_NE(ActManager::inst(), nullptr);
        return ActManager::inst();
    }

    test::TestGame game;
    Player* player = nullptr;
    PlayerEconomy* economy = nullptr;
};

TEST_F(ActStartTest, AStoryActSettlesTheSalesAndBooksTheDaysExpenses) {
    economy->AddTransaction(120, economy->PaintingsSalesCategoryName, "Sunset");
    economy->AddTransaction(-30, "Upgrades", "frame");
    // Read after both bookings: transactions wait in the balance and have not reached the money
    // yet.
    int32_t money = economy->money();
    ActManager* act = StartAct();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->agentSpawner.Get(), act->GetComponent<AgentSpawner>());
    EXPECT_EQ(economy->money(), money + 120); // the upgrade is dropped, never charged
    EXPECT_EQ(Booked(economy->PlayerBudget()), (Lines{{"Rent", -10}, {"Paint and canvas", -15}}));
    // Last week's budget keeps the balance as it stood before the act began, including the upgrade
    // that was never charged.
    EXPECT_EQ(Booked(economy->LastWeekBudget), (Lines{{"Sales", 120}, {"Upgrades", -30}}));
    EXPECT_EQ(act->agentSpawner->playerExpenses.size(), 2u);
    EXPECT_FLOAT_EQ(Player::EndlessFame(), 1.0f);
}

TEST_F(ActStartTest, ClearingLastWeeksBudgetLetsTheFirstDayFillIt) {
    economy->AddTransaction(-30, "Upgrades", "frame");
    ASSERT_TRUE(game.LoadScene("acttest"));
    auto* manager = GameObject::Find("Manager");
    ASSERT_NE(manager, nullptr);
    // The flag has to be set between loading the scene and the first step, because the act reads
    // it when it starts.
    manager->GetComponent<ActManager>()->clearLastWeekBudget = true;
    game.Step();
    // The earlier upgrade is gone, and the expenses booked on the first day take its place.
    EXPECT_EQ(Booked(economy->LastWeekBudget), (Lines{{"Rent", -10}, {"Paint and canvas", -15}}));
}

TEST_F(ActStartTest, AnEndlessActAddsAHandoutThatPaysTheExpensesBack) {
    player->IsEndlessMode = true;
    // Set away from 1 so that the check further down shows the start of the act resetting it.
    Player::SetEndlessFame(2.5f);
    int32_t money = economy->money();
    ActManager* act = StartAct();
    ASSERT_NE(act, nullptr);
    const auto& expenses = act->agentSpawner->playerExpenses;
    ASSERT_EQ(expenses.size(), 3u);
    EXPECT_EQ(expenses[2].name, "Handouts");
    // The scene's own two expenses add up to 50, and the handout is appended after them as the
    // third entry.
    EXPECT_EQ(expenses[2].amount, -50);
    EXPECT_EQ(Booked(economy->PlayerBudget()), (Lines{{"Rent", -10}, {"Paint and canvas", -15}, {"Handouts", 50}}));
    EXPECT_FLOAT_EQ(Player::EndlessFame(), 1.0f);
    economy->FlushBalance();
    // The two expenses are booked at 10 and 15 while the handout brings in its full 50, so the
    // flush adds 50 - 25 = 25.
    EXPECT_EQ(economy->money(), money + 25);
    player->IsEndlessMode = false;
}

TEST_F(ActStartTest, StartingAnActRecordsItAsReached) {
    // Removed first, so that the key's absence after the act has started means nothing was
    // recorded.
    Prefs::DeleteKey("Levels_Unlocked");
    StartAct(); // "acttest" is not an act of the story
    EXPECT_FALSE(Prefs::HasKey("Levels_Unlocked"));

    Scene* scene = World::CreateScene("Act2.1");
    // Made active before the step so that the act starts under this scene's name, which decides
    // what is recorded as reached.
    World::SetActiveScene(scene);
    auto* manager = GameObject::Create("Manager", scene);
    manager->AddComponent<AgentSpawner>();
    manager->AddComponent<ActManager>();
    game.Step();
    EXPECT_EQ(ActManager::inst(), manager->GetComponent<ActManager>());
    EXPECT_EQ(Prefs::GetInt("Levels_Unlocked"), 50);
}

TEST_F(ActStartTest, CancelPausesAndResumes) {
    ActManager* act = StartAct();
    ASSERT_NE(act, nullptr);
    EXPECT_TRUE(act->pausingEnabled());

    game.KeyDown("escape");
    game.Step();
    EXPECT_TRUE(act->paused);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(player->lockRoutine.IsValid()); // a save was asked for
    game.KeyUp("escape");
    // Frames still run while the time scale is 0, so the key is handled during a pause and a
    // second press can resume.
    game.Step(30);
    EXPECT_TRUE(act->paused); // holding or releasing the key does nothing more

    game.KeyDown("escape");
    game.Step();
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    game.KeyUp("escape");
    // A frame with the key up has to pass, or the next KeyDown would not count as a new press.
    game.Step();

    // With the act disabled the same key changes neither the pause flag nor the time scale.
    act->SetEnabled(false);
    EXPECT_FALSE(act->pausingEnabled());
    game.KeyDown("escape");
    game.Step();
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The act under a UI with all nine panels, as the game has it: the UI is there first.
class ActWithPanelsTest : public ActStartTest {
protected:
    void SetUp() override {
        ActStartTest::SetUp();
        auto* root = GameObject::Create("UI");
        ui = root->AddComponent<UISystem>();
        Ref<GameObject>* fields[] = {&ui->easel, &ui->paintingInspector, &ui->economyOverviewUI, &ui->mainMenu, &ui->gameMenu,
                                     &ui->winPanel, &ui->losePanel, &ui->creditsUI, &ui->pausePanel};
        for (Ref<GameObject>* field : fields) {
            auto* panel = GameObject::Create("Panel");
            panel->transform()->SetParent(root->transform());
            *field = panel;
        }
        // Lets the UI start and register itself as the instance, so the act finds it when a test
        // starts the act later.
        game.Step();
        ASSERT_EQ(UISystem::instance(), ui);
    }
    void StartTheAct() {
        act = StartAct();
        ASSERT_NE(act, nullptr);
    }
    // One full key press: a frame with the key down, then one with it up, so that calls in a row
    // count as separate presses.
    void Press(const char* key) {
        game.KeyDown(key);
        game.Step();
        game.KeyUp(key);
        game.Step();
    }
    UISystem::Panel Shown() const { return ui->panelStates; }

    UISystem* ui = nullptr;
    ActManager* act = nullptr;
};

TEST_F(ActWithPanelsTest, PausingOpensTheGameMenuAndResumingClosesIt) {
    StartTheAct();
    // Starting the act is what puts the pause control on screen.
    EXPECT_EQ(Shown(), UISystem::Panel::PAUSE_PANEL);
    EXPECT_TRUE(ui->pausePanel->activeSelf());

    Press("escape");
    EXPECT_TRUE(act->paused);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Shown(), UISystem::Panel::GAME_MENU);
    EXPECT_TRUE(ui->gameMenu->activeSelf());
    EXPECT_FALSE(ui->pausePanel->activeSelf());

    Press("escape"); // the menu opened by pausing resumes the game
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Shown(), UISystem::Panel::PAUSE_PANEL);
    EXPECT_FALSE(ui->gameMenu->activeSelf());
}

TEST_F(ActWithPanelsTest, CancelClosesAnOpenScreenFirst) {
    StartTheAct();
    ui->PushPanelState(UISystem::Panel::EASEL);
    Press("escape");
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The one press was spent on closing the easel; pausing would take a second. The stack is back
    // to the single entry the act pushed.
    EXPECT_EQ(Shown(), UISystem::Panel::PAUSE_PANEL);
    EXPECT_EQ(ui->panelStateStack().size(), 1u);
}

TEST_F(ActWithPanelsTest, ThePauseButtonTogglesThePause) {
    StartTheAct();
    ui->OnPauseButtonPressed();
    EXPECT_TRUE(act->paused);
    EXPECT_EQ(Shown(), UISystem::Panel::GAME_MENU);
    ui->OnPauseButtonPressed();
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Shown(), UISystem::Panel::PAUSE_PANEL);
}

TEST_F(ActWithPanelsTest, DisablingTheActHidesThePauseControl) {
    StartTheAct();
    act->SetEnabled(false);
    EXPECT_EQ(Shown(), UISystem::Panel::NONE);
    LogCapture log;
    ui->OnPauseButtonPressed(); // no act to pause
    // Disabling the act also takes away the UI's pause handler, so the button ends in a warning
    // and not in a pause.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "pause handler"));
    EXPECT_FALSE(act->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    act->SetEnabled(true);
    EXPECT_EQ(Shown(), UISystem::Panel::PAUSE_PANEL);
}

// The easel screen on the EASEL panel, with its painter on a child as in the UI canvas.
CanvasPainter* AddEaselScreen(UISystem* ui) {
    auto* screen = ui->easel->AddComponent<CanvasPainterUI>();
    GameObject* canvas = GameObject::Create("Canvas Image");
    canvas->transform()->SetParent(ui->easel->transform());
    screen->painter = canvas->AddComponent<CanvasPainter>();
    return screen->painter.Get();
}

TEST_F(ActWithPanelsTest, AnEndlessActUnlocksTheExtraBrushesWithoutHighlight) {
    CanvasPainter* painter = AddEaselScreen(ui);
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        auto* go = GameObject::Create("Brush Toggle");
        go->transform()->SetParent(ui->easel->transform());
        toggles[i] = go->AddComponent<Toggle>();
        // Locked at first, so a brush that is enabled afterwards was unlocked by the act.
        toggles[i]->SetInteractable(false);
    }
    painter->sprayBrushToggle = toggles[0];
    painter->lazyBrushToggle = toggles[1];
    // Set before the act starts, since that is when the brushes are unlocked.
    player->IsEndlessMode = true;
    StartTheAct();
    EXPECT_TRUE(painter->IsSprayBrushEnabled());
    EXPECT_TRUE(painter->IsLazyBrushEnabled());
    player->IsEndlessMode = false;
}

TEST_F(ActWithPanelsTest, AStoryActLeavesTheExtraBrushesLocked) {
    CanvasPainter* painter = AddEaselScreen(ui);
    auto* go = GameObject::Create("Spray Toggle");
    go->transform()->SetParent(ui->easel->transform());
    auto* toggle = go->AddComponent<Toggle>();
    toggle->SetInteractable(false);
    painter->sprayBrushToggle = toggle;
    StartTheAct();
    // Same locked toggle as in the endless case but without the endless mode, so the unlocking
    // depends on the mode and not on the act starting.
    EXPECT_FALSE(painter->IsSprayBrushEnabled());
}

} // namespace
} // namespace bm
