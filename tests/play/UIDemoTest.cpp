// The widget demo scene, played headless through the real game with scripted pointer and keys.

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIAnimatedSprite.h"
#include "game/ui/UISystem.h"
#include "game/ui/ToggleButton.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts from a freshly booted demo
// scene. Tests name widgets by hierarchy path, turn them into screen points with At, act through
// Click or the game's pointer and key calls, and read the outcome from the status line or the
// widget.
class UIDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestGameOptions o;
        o.startScene = "uidemo";
        game_ = std::make_unique<TestGame>(o);
        ASSERT_TRUE(game_->booted()) << game_->bootError();
        game_->Step(2);
    }
    // ASSERT macros work only in functions returning void, so a missing object is reported with
    // EXPECT. Callers use the result at once, so the path must exist.
    GameObject* Find(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Screen point at the fractions (fx, fy) of an object's rect.
    glm::vec2 At(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        auto* rt = static_cast<RectTransform*>(Find(path)->transform());
        auto c = rt->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, and each axis is interpolated on its own. With
        // corners (100, 40) and (300, 60), the fractions (0.25, 0.5) give (150, 50).
        return glm::vec2(c[0]) + (glm::vec2(c[2]) - glm::vec2(c[0])) * glm::vec2(fx, fy);
    }
    // Press and release fall in separate frames so that the interface sees both. The release has
    // been processed on return, so callers can check the effect straight away.
    void Click(glm::vec2 p) {
        game_->Press(p.x, p.y);
        game_->Step();
        game_->Release();
        game_->Step();
    }
    std::string Status() { return Find("UI/Status")->GetComponent<Text>()->text; }

    std::unique_ptr<TestGame> game_;
};

TEST_F(UIDemoTest, ButtonsTogglesAndTheSliderReport) {
    EXPECT_EQ(Status(), "Ready.");
    Click(At("UI/Column/Button"));
    EXPECT_EQ(Status(), "Button clicked 1 time");
    Click(At("UI/Column/Button"));
    EXPECT_EQ(Status(), "Button clicked 2 times");

    Click(At("UI/Column/Toggles/Oil/Box"));
    EXPECT_TRUE(Find("UI/Column/Toggles/Oil")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(Find("UI/Column/Toggles/Watercolour")->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(Status(), "Toggle 'Oil' on");
    // Switching Oil on also switches Watercolour off, but the status line keeps only the latest
    // message, so the other one is looked for in the log.
    EXPECT_TRUE(game_->log().Contains("UI demo: Toggle 'Watercolour' off"));

    // Press at a quarter of the slider's track and drag to three quarters.
    glm::vec2 from = At("UI/Column/Slider/Handle Area", 0.25f), to = At("UI/Column/Slider/Handle Area", 0.75f);
    game_->Press(from.x, from.y);
    game_->Step();
    auto* slider = Find("UI/Column/Slider")->GetComponent<Slider>();
    // The press alone already moves the handle: a quarter of the track gives 25, before any
    // dragging.
    EXPECT_NEAR(slider->value(), 25.0f, 1.0f);
    game_->DragTo(to.x, to.y, 5);
    game_->Release();
    game_->Step();
    EXPECT_NEAR(slider->value(), 75.0f, 1.0f);
    EXPECT_EQ(Status(), "Slider at 75");
    // The bar follows the slider as a fraction, 75 becoming 0.75. The tolerance of 0.011 is just
    // over the slider's own 1 in 100.
    EXPECT_NEAR(Find("UI/Column/Progress")->GetComponent<ProgressBar>()->delta(), 0.75f, 0.011f);
}

TEST_F(UIDemoTest, TypingATitleAndChoosingFromTheDropdown) {
    Click(At("UI/Column/Title Field"));
    game_->Type("Sunset");
    game_->Step();
    // The status changes with the typing; the return key below then commits the title and gives a
    // different message.
    EXPECT_EQ(Status(), "Title: Sunset");
    game_->KeyDown("return");
    game_->Step();
    game_->KeyUp("return");
    game_->Step();
    EXPECT_EQ(Status(), "Title set to \"Sunset\"");
    EXPECT_EQ(Find("UI/Column/Title Field/Text")->GetComponent<Text>()->text, "Sunset");

    auto* dropdown = Find("UI/Column/Dropdown")->GetComponent<Dropdown>();
    EXPECT_EQ(Find("UI/Column/Dropdown/Caption")->GetComponent<Text>()->text, "English");
    Click(At("UI/Column/Dropdown"));
    ASSERT_TRUE(dropdown->isExpanded());
    game_->Step();
    GameObject* item = nullptr;
    // The list's items are found by their label. The text sits on a child, so its parent is the
    // item to click.
    for (Text* t : dropdown->list()->GetComponentsInChildren<Text>())
        if (t->text == "Suomi") item = t->gameObject()->ParentObject();
    ASSERT_NE(item, nullptr);
    auto* rt = static_cast<RectTransform*>(item->transform());
    auto c = rt->GetWorldCorners();
    Click((glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Find("UI/Column/Dropdown/Caption")->GetComponent<Text>()->text, "Suomi");
    EXPECT_EQ(Status(), "Dropdown chose option 2");
    game_->Step();
    EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(UIDemoTest, PanelSystemOpensTheMenuOverTheWorldAndClosesIt) {
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    Click(At("UI/Menu Button"));
    EXPECT_EQ(ui->panelStates, UISystem::Panel::GAME_MENU);
    EXPECT_TRUE(ui->gameMenu->activeSelf());
    // Moves away from the button just clicked, so that the check meets the backdrop and not a
    // widget.
    game_->MoveTo(20, 20);
    game_->Step();
    EXPECT_TRUE(ui->IsPointerOverUI()); // the menu's backdrop blocks the world
    Click(At("UI/Game Menu/Box/Close"));
    EXPECT_EQ(ui->panelStates, UISystem::Panel::NONE);
    EXPECT_FALSE(ui->gameMenu->activeSelf());
    game_->Step();
    // The pointer still rests where the Close button was, so this shows that the closed menu no
    // longer blocks that spot.
    EXPECT_FALSE(ui->IsPointerOverUI());
}

TEST_F(UIDemoTest, AnimatedSpriteAndTwoStateButtonReactToClicks) {
    auto* anim = Find("UI/Picture/Animated")->GetComponent<UIAnimatedSprite>();
    Click(At("UI/Picture/Animated"));
    EXPECT_TRUE(anim->visible);
    // The click only starts the animation; a second of game time lets its progress reach the end.
    game_->StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(anim->progress, 1.0f);
    auto* sw = Find("UI/Picture/Switch")->GetComponent<ToggleButton>();
    EXPECT_TRUE(sw->state);
    Click(At("UI/Picture/Switch"));
    EXPECT_FALSE(sw->state);
}

} // namespace
} // namespace bm::test
