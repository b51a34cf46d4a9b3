/*
 * Drives the painting screen through its public calls and checks what it does to the brush, the
 * painting, the open panel and the log. Most tests share a fixture that fills the UI system with
 * panels, puts the screen on the easel panel and hangs a painting under an easel. A session
 * carries a callback, and the tests learn how the session ended by counting its calls and keeping
 * the slot it was given. Painting time is tested by writing the clock or the session's start by
 * hand instead of waiting. The last test boots a whole game, because it asks the Steam integration
 * which achievement was reported.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterOkButton.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/platform/SteamIntegration.h"
#include "game/ui/UISoundScript.h"
#include "game/ui/UISystem.h"
#include "tests/support/TestGame.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bm::test {

// Records the done button's messages in the order they arrive.
class DoneProbe : public Behaviour {
public:
    std::vector<std::string> received;
    void OnDoneButtonPressed() { received.emplace_back("done"); }
    void PlayCompleteSound() { received.emplace_back("sound"); }
};

} // namespace bm::test

using bm::test::DoneProbe;
// Messages are sent by name, so the probe hears just the two names registered here.
BM_REGISTER_COMPONENT(DoneProbe, bm::Behaviour) {
    t.Message("OnDoneButtonPressed", &DoneProbe::OnDoneButtonPressed);
    t.Message("PlayCompleteSound", &DoneProbe::PlayCompleteSound);
}

namespace bm::test {
namespace {

using Panel = UISystem::Panel;

TEST(CanvasPainterUIBrushSize, IsAlwaysOddAndTruncatesTowardZero) {
    struct Case {
        float size, expected;
    } cases[] = {{8.0f, 9.0f}, {9.9f, 9.0f}, {41.0f, 41.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {2.0f, 3.0f}};
    // The fraction is dropped first and an even result is then raised by one: 9.9 becomes 9 and
    // stays, 8 becomes 9, and 0.5 becomes 0 and then 1. Rounding first would turn 9.9 into 10 and
    // then 11.
    for (const Case& c : cases) EXPECT_EQ(CanvasPainterUI::OddBrushSize(c.size), c.expected) << c.size;
}

class CanvasPainterUITest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ui_ = canvas()->gameObject()->AddComponent<UISystem>();
        // The loop below indexes this list up to N_PANELS, so a panel added to UISystem needs an
        // entry here too.
        Ref<GameObject>* fields[] = {&ui_->easel,   &ui_->paintingInspector, &ui_->economyOverviewUI, &ui_->mainMenu, &ui_->gameMenu,
                                     &ui_->winPanel, &ui_->losePanel,        &ui_->creditsUI,         &ui_->pausePanel};
        for (int i = 0; i < UISystem::N_PANELS; ++i)
            fields[i]->Reset(AddRect("Panel" + std::to_string(i), canvas(), {0, 0}, {800, 600})->gameObject());
        screen_ = ui_->easel->AddComponent<CanvasPainterUI>();
        // Runs a frame with the panels and the screen in place. The easel and the painting are
        // made afterwards, so they have not been through a frame when a test body begins.
        Step();

        GameObject* easelObject = GameObject::Create("Easel");
        easel_ = easelObject->AddComponent<InteractableEasel>();
        GameObject* paintingObject = GameObject::Create("Painting");
        // Being a child of the easel makes the painting's localPosition relative to it, which the
        // orientation test depends on.
        paintingObject->transform()->SetParent(easelObject->transform());
        painting_ = paintingObject->AddComponent<Painting>();
        easel_->painting = painting_;
    }

    // Stores a session directly instead of calling BeginSession, so the painting is not oriented
    // and no callback but the fixture's own is involved. The panel is pushed first because closing
    // the session is expected to pop it.
    void OpenSession() {
        ui_->PushPanelState(Panel::EASEL);
        screen_->session = CanvasPainterUI::Session{Ref<InteractableEasel>(easel_), {}, [this](const InteractableEasel::CompletionResult& r) {
                                                        // Counted before the throw, so that a callback that
                                                        // fails is still seen to have run.
                                                        ++calls_;
                                                        lastSlot_ = r.paintingPlacementLocation.Get();
                                                        if (throwInCallback_) throw std::runtime_error("boom");
                                                    }};
        // The current visit is measured from this moment; the time of earlier visits sits in the
        // painting's timeSpent.
        screen_->openTime = Time::time;
    }

    UISystem* ui_ = nullptr;
    CanvasPainterUI* screen_ = nullptr;
    InteractableEasel* easel_ = nullptr;
    Painting* painting_ = nullptr;
    int calls_ = 0;
    InteractablePainting* lastSlot_ = nullptr;
    bool throwInCallback_ = false;
};

TEST_F(CanvasPainterUITest, SliderAndStepButtonsSetOddBrushSizesWithinTheSliderRange) {
    GameObject* painterObject = AddRect("Painter", ui_->easel->GetComponent<RectTransform>(), {0, 0}, {10, 10})->gameObject();
    auto* painter = painterObject->AddComponent<CanvasPainter>();
    auto* slider = AddRect("Slider", ui_->easel->GetComponent<RectTransform>(), {0, 0}, {100, 10})->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 40;
    // Set without a change event, so the brush size checked after Initialize has to come from
    // Initialize reading the slider.
    slider->SetValueWithoutNotify(20);
    // Finds the painter and the slider by itself, as neither is assigned to the screen, so both
    // must exist under the easel panel by now.
    screen_->Initialize();
    EXPECT_EQ(screen_->painter.Get(), painter);
    EXPECT_EQ(painter->brushSize.Value(), 41.0f);

    // 20 + 30 passes the maximum and stops at 40, which gives a brush of 2 * 40 + 1 = 81. Going
    // down by 100 then stops at 0 and gives 1, so the brush never reaches size 0 here.
    screen_->AlterBrushSize(30);
    EXPECT_EQ(slider->value(), 40.0f);
    EXPECT_EQ(painter->brushSize.Value(), 81.0f);
    screen_->AlterBrushSize(-100);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(painter->brushSize.Value(), 1.0f);
}

TEST_F(CanvasPainterUITest, ClearRestartsThePaintingTime) {
    OpenSession();
    painting_->timeSpent = 100;
    Time::time += 50;
    // Clearing drops both the 100 seconds of earlier visits and the 50 of this one, and the count
    // starts again from the present time.
    screen_->OnClearButtonPressed();
    EXPECT_EQ(painting_->timeSpent, 0.0f);
    EXPECT_EQ(screen_->openTime, Time::time);
}

TEST_F(CanvasPainterUITest, CloseFoldsTimePopsThePanelAndReportsNoSlot) {
    OpenSession();
    painting_->timeSpent = 10;
    Time::time += 5;
    screen_->OnCloseButtonPressed();
    // 10 seconds from earlier visits plus the 5 since the screen was opened.
    EXPECT_FLOAT_EQ(painting_->timeSpent, 15.0f);
    EXPECT_EQ(ui_->panelStates, Panel::NONE);
    EXPECT_EQ(calls_, 1);
    // lastSlot_ is null from the start, so this means something just together with the call count
    // above.
    EXPECT_EQ(lastSlot_, nullptr);
    EXPECT_FALSE(screen_->session.has_value());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "---ONCLOSEBUTTONPRESSED END---"));
}

TEST_F(CanvasPainterUITest, AFailingCloseStillEndsTheSessionOnce) {
    OpenSession();
    throwInCallback_ = true;
    // The exception must not leave the screen: it is logged with its text at the end, the panel is
    // still popped and the session dropped. Otherwise the player would be stuck on the easel with
    // a session that has already reported.
    screen_->OnCloseButtonPressed();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Something went wrong when closing canvas painter ui boom"));
    EXPECT_EQ(ui_->panelStates, Panel::NONE);
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(screen_->session.has_value());
}

TEST_F(CanvasPainterUITest, APaletteButtonPicksOnlyWhilePressedAndMarksTheSelection) {
    RectTransform* root = ui_->easel->GetComponent<RectTransform>();
    auto* painter = AddRect("Painter", root, {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasPainter>();
    auto* backdrop = AddRect("Backdrop", root, {0, 0}, {20, 20})->gameObject()->AddComponent<Image>();
    Image* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = AddRect("Colour" + std::to_string(i), root, {100.0f + 50 * i, 500}, {40, 40})->gameObject()->AddComponent<Image>();
        buttons[i]->color = i == 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
        screen_->colors.emplace_back(buttons[i]);
    }
    screen_->colorSelectionBackdrop = backdrop;
    screen_->Initialize();
    EXPECT_EQ(screen_->_colors.size(), 2u);
    // Initialize selects the first colour of the list without a press, and enlarges its button to
    // mark it.
    EXPECT_EQ(painter->color.Value(), buttons[0]->color);
    EXPECT_EQ(buttons[0]->transform()->localScale, glm::vec3(1.1f));

    screen_->ChangeBrushColor(buttons[1]); // the pointer is up: a stroke sliding over the palette
    EXPECT_EQ(painter->color.Value(), buttons[0]->color);

    // The button is handed to ChangeBrushColor directly, so what counts is that the pointer is
    // held, not where it is. The step brings the press into the input state.
    Press(10, 10);
    Step();
    screen_->ChangeBrushColor(buttons[1]);
    EXPECT_EQ(painter->color.Value(), buttons[1]->color);
    EXPECT_EQ(screen_->selectedColor.Get(), buttons[1]);
    // The earlier selection has to shrink back, or two buttons would look selected.
    EXPECT_EQ(buttons[0]->transform()->localScale, glm::vec3(1.0f));
    EXPECT_EQ(buttons[1]->transform()->localScale, glm::vec3(1.1f));
    EXPECT_EQ(backdrop->transform()->GetPosition(), buttons[1]->transform()->GetPosition());
}

TEST_F(CanvasPainterUITest, TheUISoundScriptReceivesTheScreensSoundMessages) {
    canvas()->gameObject()->AddComponent<UISoundScript>();
    // Sent from the easel panel, the messages climb to the canvas object where the sound script
    // sits. As they go by name, a renamed handler would still compile and show up here as a
    // message nobody received.
    for (const char* message : {"PlayCompleteSound", "PlayCCSound", "PlayClickSound", "PlaySliderSound", "PlayClearSound", "PlayTypeSound"})
        EXPECT_TRUE(ui_->easel->SendMessageUpwards(message, {}, true)) << message;
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "receiver"));
}

TEST_F(CanvasPainterUITest, TheDoneButtonSendsItsMessagesOnlyWhileAWallSlotIsFree) {
    auto* probe = canvas()->gameObject()->AddComponent<DoneProbe>();
    auto* okButton = AddRect("Done", ui_->easel->GetComponent<RectTransform>(), {0, 0}, {40, 40})->gameObject()->AddComponent<CanvasPainterOkButton>();
    auto* slot = GameObject::Create("Slot")->AddComponent<InteractablePainting>();
    // The one slot made here is taken, so the finished painting has nowhere to go and the button
    // must stay silent.
    slot->container.painting = painting_;
    okButton->OnClick();
    EXPECT_TRUE(probe->received.empty());

    slot->container.painting = Ref<Painting>();
    okButton->OnClick();
    // The order is part of the check: "done" has to arrive before the sound.
    EXPECT_EQ(probe->received, (std::vector<std::string>{"done", "sound"}));
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "no receiver"));
}

TEST_F(CanvasPainterUITest, ASessionResumesTheEaselsPaintingAndOrientsIt) {
    auto* painter = AddRect("Painter", ui_->easel->GetComponent<RectTransform>(), {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasPainter>();
    screen_->Initialize();
    painter->isPortrait = false;
    int results = 0;
    screen_->BeginSession({}, easel_, [&](const InteractableEasel::CompletionResult&) { ++results; });
    EXPECT_EQ(easel_->painting.Get(), painting_); // the painting on the easel goes on
    EXPECT_FALSE(painting_->isPortrait);
    // The session takes its orientation from the painter. Landscape puts the painting at its
    // offset, raised by 0.055, while portrait, checked further down, puts it at the easel's
    // origin.
    EXPECT_EQ(painting_->transform()->localPosition, Painting::LandscapeOffset + glm::vec3(0, 0.055f, 0));
    EXPECT_EQ(screen_->openTime, Time::time);
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "Starting new session"));

    painter->isPortrait = true;
    // Begins again without closing, so the old session is replaced with a warning.
    screen_->BeginSession({}, easel_, [&](const InteractableEasel::CompletionResult&) { ++results; });
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Starting new session with old one still around."));
    EXPECT_EQ(painting_->transform()->localPosition, glm::vec3(0));
    screen_->OnCloseButtonPressed();
    // Both callbacks raise the same counter, so 1 after the close shows that the replaced
    // session's callback was not called; otherwise it would be 2.
    EXPECT_EQ(results, 1);
}

} // namespace
} // namespace bm::test

namespace bm::test {
namespace {

using Achivement = SteamIntegration::Achivement;

TEST(CanvasPainterUIClear, ReportsClear3MinFromThreeMinutesOverAllVisitsSinceTheLastClear) {
    TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    SteamIntegration* steam = SteamIntegration::OfPlayer();
    ASSERT_NE(steam, nullptr);

    auto* screen = GameObject::Create("Easel screen")->AddComponent<CanvasPainterUI>();
    GameObject* easelObject = GameObject::Create("Easel");
    auto* easel = easelObject->AddComponent<InteractableEasel>();
    GameObject* paintingObject = GameObject::Create("Painting");
    paintingObject->transform()->SetParent(easelObject->transform());
    auto* painting = paintingObject->AddComponent<Painting>();
    easel->painting = painting;
    screen->session = CanvasPainterUI::Session{Ref<InteractableEasel>(easel), {}, {}};

    // The limit of 180 seconds is inclusive and applies to the sum: 120 + 59 = 179 is not
    // reported, 120 + 60 = 180 is.
    struct Case {
        float earlierVisits;
        double thisStretch;
        bool reported;
    } cases[] = {{0, 179, false}, {120, 59, false}, {120, 60, true}, {0, 181, true}};
    for (const Case& c : cases) {
        // Without this the report from the 120 + 60 case would still be on record, and the last
        // case would pass whatever the screen did.
        steam->ClearRecord();
        painting->timeSpent = c.earlierVisits;
        // Puts the start of the visit in the past, so the clock itself stays where it is.
        screen->openTime = Time::time - c.thisStretch;
        screen->OnClearButtonPressed();
        EXPECT_EQ(steam->WasReported(Achivement::Clear3Min), c.reported) << c.earlierVisits << " + " << c.thisStretch;
        EXPECT_EQ(painting->timeSpent, 0.0f);
        EXPECT_EQ(screen->openTime, Time::time);
    }
}

} // namespace
} // namespace bm::test
