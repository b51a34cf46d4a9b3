/*
 * Drives a UISystem through its stack of panel sets and checks which panels are shown, which are
 * told and what is logged. The fixture gives each panel root a probe component, and the probe's
 * methods are registered as named messages, so its counters record what the system sends. Tests
 * call Start first, since the system sets itself up on that step, then push and pop sets written
 * as combined Panel flags. Panels are referred to by index, which has to agree with the order of
 * the fixture's field list.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "game/ui/UISystem.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {

// Counts the messages the registry sends to a panel.
class PanelProbe : public Behaviour {
public:
    // Each counter belongs to one message, so a test can tell a panel that was shown again from
    // one that was told again.
    int opened = 0, initialized = 0, closed = 0;
    void OnOpen() { ++opened; }
    void Initialize() { ++initialized; }
    void OnCloseButtonPressed() { ++closed; }
};

} // namespace bm::test

using bm::test::PanelProbe;
// Messages are found by name, so these strings have to match the ones the system sends. With a
// name misspelt here, its counter would stay at zero.
BM_REGISTER_COMPONENT(PanelProbe, bm::Behaviour) {
    t.Message("OnOpen", &PanelProbe::OnOpen);
    t.Message("Initialize", &PanelProbe::Initialize);
    t.Message("OnCloseButtonPressed", &PanelProbe::OnCloseButtonPressed);
}

namespace bm::test {
namespace {

using Panel = UISystem::Panel;

class UISystemTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ui_ = canvas()->gameObject()->AddComponent<UISystem>();
        // The position in this list is the panel index used by probes_, Shown and Opened: 0 is the
        // easel, 4 the game menu, 7 the credits and 8 the pause panel. Reordering it would make
        // the tests check the wrong panels.
        Ref<GameObject>* fields[] = {&ui_->easel,   &ui_->paintingInspector, &ui_->economyOverviewUI, &ui_->mainMenu, &ui_->gameMenu,
                                     &ui_->winPanel, &ui_->losePanel,        &ui_->creditsUI,         &ui_->pausePanel};
        for (int i = 0; i < UISystem::N_PANELS; ++i) {
            RectTransform* rt = AddRect("Panel" + std::to_string(i), canvas(), {0, 0}, {800, 600});
            probes_[i] = rt->gameObject()->AddComponent<PanelProbe>();
            fields[i]->Reset(rt->gameObject());
            // Odd indices start hidden, so the start-up test covers both cases: visible panels
            // must be hidden, and hidden ones must still get their Initialize message.
            if (i % 2 == 1) rt->gameObject()->SetActive(false); // some panels start hidden in the scene
        }
    }
    // Kept out of SetUp so that a test can still change the panel fields before the system's first
    // step, as the missing-root test does.
    void Start() { Step(); }
    bool Shown(int i) const { return probes_[i]->gameObject()->activeSelf(); }
    int Opened(int i) const { return probes_[i]->opened; }

    UISystem* ui_ = nullptr;
    PanelProbe* probes_[UISystem::N_PANELS] = {};
};

TEST_F(UISystemTest, StartInitialisesEveryPanelAndHidesThem) {
    Start();
    EXPECT_EQ(UISystem::instance(), ui_);
    // The stack is never empty after the start: an entry for NONE lies at the bottom, and popping
    // cannot remove it.
    ASSERT_EQ(ui_->panelStateStack().size(), 1u);
    EXPECT_EQ(ui_->panelStateStack()[0], Panel::NONE);
    for (int i = 0; i < UISystem::N_PANELS; ++i) {
        EXPECT_EQ(probes_[i]->initialized, 1) << i;
        EXPECT_FALSE(Shown(i)) << i;
        EXPECT_EQ(Opened(i), 0);
    }
    // The system moves its canvas to the persistent scene, so the interface outlives a scene
    // change.
    EXPECT_EQ(canvas()->gameObject()->scene(), World::PersistentScene());
}

TEST_F(UISystemTest, PushThenPopShowsAndHidesAndKeepsTheBottomSet) {
    Start();
    ui_->PushPanelState(Panel::EASEL);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Opened(0), 1);
    EXPECT_EQ(ui_->panelStates, Panel::EASEL);
    ui_->PopPanelState();
    EXPECT_FALSE(Shown(0));
    ASSERT_EQ(ui_->panelStateStack().size(), 1u);
    ui_->PopPanelState(); // ignored
    ASSERT_EQ(ui_->panelStateStack().size(), 1u);
    EXPECT_EQ(ui_->panelStates, Panel::NONE);
}

TEST_F(UISystemTest, OnlyNewlyOpenedPanelsAreTold) {
    Start();
    ui_->PushPanelState(Panel::CREDITS);
    EXPECT_EQ(Opened(7), 1);
    ui_->PushPanelState(Panel::CREDITS); // already current: no "OnOpen"
    EXPECT_EQ(Opened(7), 1);
    // Of the two panels in this set the credits are already open, so only the game menu's count
    // goes up.
    ui_->PushPanelState(Panel::GAME_MENU | Panel::CREDITS);
    EXPECT_EQ(Opened(4), 1);
    EXPECT_EQ(Opened(7), 1);
    EXPECT_TRUE(Shown(4) && Shown(7));
    // Popping returns to the earlier set with the credits alone: panel 4 closes and panel 7 stays
    // up.
    ui_->PopPanelState();
    EXPECT_FALSE(Shown(4));
    EXPECT_TRUE(Shown(7));
}

TEST_F(UISystemTest, ClearReturnsToTheBottomSet) {
    Start();
    ui_->PushPanelState(Panel::EASEL);
    ui_->PushPanelState(Panel::GAME_MENU);
    ui_->PushPanelState(Panel::WIN_PANEL | Panel::PAUSE_PANEL);
    // Drops the lines logged by the pushes, so that index 0 below means the first line written by
    // Clear.
    log_.Clear();
    ui_->Clear();
    ASSERT_EQ(ui_->panelStateStack().size(), 1u);
    EXPECT_EQ(ui_->panelStates, Panel::NONE);
    for (int i = 0; i < UISystem::N_PANELS; ++i) EXPECT_FALSE(Shown(i));
    EXPECT_EQ(log_.IndexOf("CLEAR"), 0);
    int clr = 0;
    for (const auto& line : log_.Lines()) clr += line.text == "CLR";
    // One line for each of the three sets pushed above; the bottom set is not counted.
    EXPECT_EQ(clr, 3);
}

TEST_F(UISystemTest, ShowPausableTogglesOnlyThePauseControl) {
    Start();
    ui_->PushPanelState(Panel::EASEL | Panel::PAUSE_PANEL);
    ui_->ShowPausable(false);
    EXPECT_FALSE(Shown(8));
    EXPECT_TRUE(Shown(0));
    ui_->ShowPausable(true);
    EXPECT_TRUE(Shown(8));
    EXPECT_TRUE(Shown(0));
    // The pause panel was told once by the push and again when it was shown anew. The easel never
    // went away, so it stays at one, and the stack depth is unchanged because no set was pushed or
    // popped.
    EXPECT_EQ(Opened(8), 2);
    EXPECT_EQ(Opened(0), 1);
    EXPECT_EQ(ui_->panelStateStack().size(), 2u);
}

TEST_F(UISystemTest, GetPanelLooksInIndexOrder) {
    Start();
    auto* inspectorProbe = probes_[1];
    // Both panels carry a probe, so the lower index wins. The flag false lets hidden panels match
    // as well.
    EXPECT_EQ(ui_->GetPanel<PanelProbe>(Panel::EASEL | Panel::PAINTING_INSPECTOR, false), probes_[0]);
    EXPECT_EQ(ui_->GetPanel<PanelProbe>(Panel::PAINTING_INSPECTOR | Panel::CREDITS, false), inspectorProbe);
    EXPECT_EQ(ui_->GetPanel<PanelProbe>(Panel::EASEL | Panel::PAINTING_INSPECTOR, true), nullptr); // all hidden
    ui_->PushPanelState(Panel::PAINTING_INSPECTOR);
    // With true the hidden easel is passed over although its index is lower, and the search goes
    // on to the open inspector.
    EXPECT_EQ(ui_->GetPanel<PanelProbe>(Panel::EASEL | Panel::PAINTING_INSPECTOR, true), inspectorProbe);
    EXPECT_EQ(ui_->GetPanel<Image>(Panel::EASEL, false), nullptr);
    EXPECT_EQ(ui_->GetPanelObject(Panel::CREDITS, false), probes_[7]->gameObject());
    auto all = ui_->GetPanels(Panel::EASEL | Panel::CREDITS | Panel::PAUSE_PANEL, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], probes_[8]->gameObject());
}

TEST_F(UISystemTest, MissingPanelRootsAreReportedEachTime) {
    // The field has to be emptied before the first step, so that start-up already meets the
    // missing root.
    ui_->mainMenu.Reset();
    Start();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Panel at index: 3 is null"));
    log_.Clear();
    ui_->PushPanelState(Panel::MAIN_MENU | Panel::EASEL);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Panel at index: 3 is null"));
    // The missing panel does not stop the rest of the set: the easel is still shown.
    EXPECT_TRUE(Shown(0));
}

TEST_F(UISystemTest, PointerOverUIOnlyCountsBlockingElements) {
    Start();
    ui_->PushPanelState(Panel::EASEL);
    RectTransform* plain = AddRect("Plain", static_cast<RectTransform*>(probes_[0]->transform()), {0, 0}, {200, 200});
    plain->gameObject()->AddComponent<Image>();
    RectTransform* blocker = AddRect("Blocker", static_cast<RectTransform*>(probes_[0]->transform()), {400, 0}, {200, 200});
    blocker->gameObject()->AddComponent<Image>();
    blocker->gameObject()->tag = "BlockMouse";
    // The point lies within Plain, which spans 0 to 200 both ways. It has an image but lacks the
    // BlockMouse tag, so it does not count.
    MoveTo(100, 100);
    Step();
    EXPECT_FALSE(ui_->IsPointerOverUI());
    // Inside the tagged Blocker, which spans 400 to 600 across. The later point 700, 500 is over
    // neither child.
    MoveTo(500, 100);
    Step();
    EXPECT_TRUE(ui_->IsPointerOverUI());
    MoveTo(700, 500);
    Step();
    EXPECT_FALSE(ui_->IsPointerOverUI());
}

TEST_F(UISystemTest, BigCloseButtonTellsOpenScreensAndPauseGoesToTheHandler) {
    Start();
    ui_->PushPanelState(Panel::EASEL | Panel::GAME_MENU);
    ui_->OnBigCloseButtonClicked();
    EXPECT_EQ(probes_[0]->closed, 1);
    EXPECT_EQ(probes_[4]->closed, 1);
    EXPECT_EQ(probes_[1]->closed, 0); // hidden panels are not told

    // No handler is set yet, so the press leaves a warning in the log.
    ui_->OnPauseButtonPressed();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "pause handler"));
    int toggles = 0;
    UISystem::SetPauseHandler([&] { ++toggles; });
    ui_->OnPauseButtonPressed();
    // The handler is static and captures a local by reference, so it must be cleared before this
    // test returns.
    UISystem::SetPauseHandler({});
    EXPECT_EQ(toggles, 1);
}

} // namespace
} // namespace bm::test
