/*
 * Tests small interface components one by one, on a canvas with simulated pointer input, screen
 * sizes and device state. A test builds its objects with Object or AddRect, sets the component's
 * fields, and then advances frames with Step, because many of the widgets do their work over time
 * or on their first frame. Where a component acts as soon as it is created, its object is built
 * inactive or its surroundings are prepared beforehand. Several expected values are plain
 * arithmetic on the sizes and durations set in the same test. Device providers are shared static
 * state, so the fixture resets them after each test.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/painting/InputService.h"
#include "game/ui/BidInstance.h"
#include "game/ui/ContentChildSizeFitter.h"
#include "game/ui/DeviceLayout.h"
#include "game/ui/HideIfNonInteractable.h"
#include "game/ui/Highlighted.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ReTransformIfWide.h"
#include "game/ui/RedWarningFlash.h"
#include "game/ui/RotateForPortrait.h"
#include "game/ui/ScaleForPlatform.h"
#include "game/ui/SliderExtra.h"
#include "game/ui/SuperInputField.h"
#include "game/ui/SwapIfTablet.h"
#include "game/ui/TextTruncator.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UIAnimatedSprite.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bm::test {
namespace {

std::shared_ptr<Sprite> MakeSprite(const std::string& name, int w = 8, int h = 8) {
    return Sprite::Create(std::make_shared<Texture2D>(w, h), name);
}

class WidgetsTest : public UIFixture {
protected:
    // Providers are static and may capture locals of the test that set them. Left in place, they
    // would refer to dead variables in the next test.
    void TearDown() override {
        DeviceLayout::SetProviders({}, {}, {});
        UIFixture::TearDown();
    }
    // A null parent means the canvas itself; positions are then canvas coordinates, which the
    // pointer calls use too.
    GameObject* Object(const std::string& name, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100}, RectTransform* parent = nullptr) {
        return AddRect(name, parent ? parent : canvasRect(), pos, size)->gameObject();
    }
};

TEST_F(WidgetsTest, HighlightEndsAtTheFirstChangeAndLockedIconsHide) {
    GameObject* go = Object("SprayToggle", {0, 0});
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    // Locked before the icon gets its component, so that the icon meets a locked toggle and hides
    // at once, without a step.
    toggle->SetInteractable(false);
    Image* marker = Object("Marker", {0, 0}, {10, 10}, static_cast<RectTransform*>(go->transform()))->AddComponent<Image>();
    Image* icon = Object("Icon", {0, 0}, {10, 10}, static_cast<RectTransform*>(go->transform()))->AddComponent<Image>();
    icon->gameObject()->AddComponent<HideIfNonInteractable>();
    auto* highlighted = go->AddComponent<Highlighted>();
    highlighted->highlightImage.Reset(marker);
    EXPECT_FALSE(icon->enabled()); // locked
    // The marker image starts enabled and is hidden by the component on its first frame.
    Step();
    EXPECT_FALSE(marker->enabled());

    toggle->SetInteractable(true); // unlocked, then highlighted
    highlighted->Highlight();
    EXPECT_TRUE(marker->enabled());
    EXPECT_TRUE(icon->enabled());
    // Inverting the value makes sure the change event fires, which ends the highlight.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_FALSE(marker->enabled());
    highlighted->Highlight();
    EXPECT_TRUE(marker->enabled());
    // UnHighlight also has to detach the listener. The toggle change after it checks that nothing
    // is left over that would bring the marker back.
    highlighted->UnHighlight();
    toggle->SetIsOn(!toggle->isOn()); // no listener left
    EXPECT_FALSE(marker->enabled());
}

TEST_F(WidgetsTest, ToggleButtonSwapsSpritesOnClick) {
    GameObject* go = Object("Sound", {100, 100});
    Image* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    // The pressed sprite set by the component takes effect only under this transition.
    button->transition = Transition::SpriteSwap;
    auto* tb = go->AddComponent<ToggleButton>();
    tb->targetGraphic.Reset(image);
    tb->onSprite = MakeSprite("on");
    tb->offSprite = MakeSprite("off");
    tb->state = true;
    Step();
    // While on, the pressed look is the off sprite, so that a press previews the state it leads
    // to. After the click the two change places.
    EXPECT_EQ(button->spriteState.pressedSprite, tb->offSprite);
    // The centre of the button, which spans 100 to 200 both ways.
    Click(150, 150);
    EXPECT_FALSE(tb->state);
    EXPECT_EQ(image->sprite, tb->offSprite);
    EXPECT_EQ(button->spriteState.pressedSprite, tb->onSprite);
    // Setting the state from code has to update the image just as a click does.
    tb->StateChange(true);
    EXPECT_EQ(image->sprite, tb->onSprite);
}

TEST_F(WidgetsTest, AnimatedSpriteShowsOnceAndHidesBackFromWhereItWas) {
    GameObject* go = Object("Anim");
    Image* image = go->AddComponent<Image>();
    auto* anim = go->AddComponent<UIAnimatedSprite>();
    for (int i = 0; i < 5; ++i) anim->animation.push_back(MakeSprite("f" + std::to_string(i)));
    // A straight line from 0 to 1, so that progress can be reckoned directly from elapsed time.
    anim->playbackCurve = AnimationCurve::Linear(0, 0, 1, 1);
    anim->duration = 1.0f;
    Step();
    anim->Show();
    // Kept for comparison: a second Show must leave the running routine alone instead of starting
    // the animation over.
    RoutineHandle first = anim->currentRoutine;
    anim->Show(); // already visible: nothing new
    EXPECT_TRUE(anim->currentRoutine == first);
    // Thirty steps make about half of the one-second duration, so progress is near 0.5 and the
    // middle one of five sprites shows.
    Step(30);
    EXPECT_NEAR(anim->progress, 0.5f, 0.03f);
    EXPECT_EQ(image->sprite, anim->animation[2]);
    anim->Hide();
    // Hiding runs back from the current progress instead of jumping to the end first: six steps
    // take it from about 0.5 to about 0.4, and the sprite from index 2 to 1.
    Step(6);
    EXPECT_LT(anim->progress, 0.5f);
    EXPECT_GT(anim->progress, 0.3f);
    EXPECT_EQ(image->sprite, anim->animation[1]);
    // More than the roughly 24 steps still needed, so progress has to stop exactly at 0 and not
    // run below it.
    Step(40);
    EXPECT_FLOAT_EQ(anim->progress, 0.0f);
    EXPECT_EQ(image->sprite, anim->animation.front());
    // From the hidden state Toggle plays forward. Seventy steps exceed the sixty of a full run, so
    // it must end on the last sprite.
    anim->Toggle();
    Step(70);
    EXPECT_FLOAT_EQ(anim->progress, 1.0f);
    EXPECT_EQ(image->sprite, anim->animation.back());
}

TEST_F(WidgetsTest, AnimatedSpriteWithoutSpritesComplains) {
    GameObject* go = Object("Empty");
    go->AddComponent<Image>();
    auto* anim = go->AddComponent<UIAnimatedSprite>();
    Step();
    // An empty list gives a warning at start-up, but an error when something tries to play it.
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "No sprites in animation"));
    anim->Show();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Attempted to play animation without sprites"));
}

TEST_F(WidgetsTest, HoverImageShowsWhileHoveredAndHidden) {
    GameObject* go = Object("Anim", {200, 200});
    go->AddComponent<Image>();
    auto* anim = go->AddComponent<UIAnimatedSprite>();
    anim->animation.push_back(MakeSprite("only"));
    Image* hover = Object("Hover", {0, 0}, {10, 10}, static_cast<RectTransform*>(go->transform()))->AddComponent<Image>();
    // The hover image must not catch the pointer itself, or it would come between the pointer and
    // the object beneath it.
    hover->raycastTarget = false;
    anim->hoverImage.Reset(hover);
    Step();
    EXPECT_FALSE(hover->enabled());
    // Within the object, which spans 200 to 300. The animation has never been shown, so hovering
    // brings the image up.
    MoveTo(250, 250);
    Step();
    EXPECT_TRUE(anim->hovering);
    EXPECT_TRUE(hover->enabled());
    MoveTo(500, 500);
    Step();
    EXPECT_FALSE(hover->enabled());
}

TEST_F(WidgetsTest, SliderExtraJumpsToThePress) {
    InputService::Create();
    // Each slider covers 100 to 200 both ways with a maximum of 10. A press at x 175 is three
    // quarters along, which gives 7.5 from left to right; y 125 is one quarter up, which gives 2.5
    // from the bottom but 7.5 from the top.
    struct Case {
        SliderDirection direction;
        glm::vec2 press;
        float value;
    } cases[] = {
        {SliderDirection::RightToLeft, {101, 150}, 10.0f}, // left end of a right-to-left slider: its maximum
        {SliderDirection::LeftToRight, {175, 150}, 7.5f},
        {SliderDirection::BottomToTop, {150, 125}, 2.5f},
        {SliderDirection::TopToBottom, {150, 125}, 7.5f},
    };
    for (const Case& c : cases) {
        GameObject* go = Object("Slider", {100, 100});
        auto* slider = go->AddComponent<Slider>();
        slider->direction = c.direction;
        slider->maxValue = 10.0f;
        go->AddComponent<SliderExtra>();
        Press(c.press.x, c.press.y);
        Step();
        Release();
        Step();
        // The tolerance allows for the first case: x 101 is one hundredth in from the end, so the
        // value may be 9.9 instead of 10.
        EXPECT_NEAR(slider->value(), c.value, 0.11f) << static_cast<int>(c.direction);
        // The next slider takes the same place, so this one has to be gone at once or it could
        // catch the press.
        Object::DestroyImmediate(go);
    }
}

TEST_F(WidgetsTest, ProgressBarSizesItsInnerBar) {
    GameObject* bar = Object("Bar", {0, 0}, {200, 20});
    RectTransform* inner = AddRect("Inner", static_cast<RectTransform*>(bar->transform()), {0, 0}, {200, 20});
    auto* pb = bar->AddComponent<ProgressBar>();
    Step();
    // A quarter of the full 200 makes 50, and the height is left alone.
    pb->SetDelta(0.25f);
    EXPECT_FLOAT_EQ(inner->size().x, 50.0f);
    EXPECT_FLOAT_EQ(inner->size().y, 20.0f);
    // After the switch the width must return to the full 200, while the height becomes half of 20.
    // The full size therefore has to be remembered, not read from the shrunken bar.
    pb->horizontal = false;
    pb->SetDelta(0.5f);
    EXPECT_FLOAT_EQ(inner->size().x, 200.0f);
    EXPECT_FLOAT_EQ(inner->size().y, 10.0f);
}

TEST_F(WidgetsTest, WideScreensTakeTheWideLayout) {
    // The ratios are about 2.22, 1.33 and 1.5, so 1.5 still counts as not wide.
    struct Case {
        glm::vec2 screen;
        bool wide;
    } cases[] = {{{2400, 1080}, true}, {{1024, 768}, false}, {{1500, 1000}, false}};
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        // The component finds its wide layout by name, its own name followed by _WideValues. The
        // object therefore has to exist before the component is added.
        RectTransform* wide = AddRect("Banner_WideValues", canvasRect(), {40, 30}, {500, 60});
        wide->pivot = {0.25f, 0.75f};
        RectTransform* banner = AddRect("Banner", canvasRect(), {0, 0}, {100, 100});
        log_.Clear();
        banner->gameObject()->AddComponent<ReTransformIfWide>();
        EXPECT_EQ(log_.Contains("WIDE"), c.wide) << c.screen.x;
        EXPECT_EQ(banner->sizeDelta == glm::vec2(500, 60), c.wide);
        EXPECT_EQ(banner->pivot == glm::vec2(0.25f, 0.75f), c.wide);
        // Both objects go at once, so that the next round's lookup by name cannot find old ones.
        Object::DestroyImmediate(banner->gameObject());
        Object::DestroyImmediate(wide->gameObject());
    }
}

TEST_F(WidgetsTest, SuperInputFieldGrowsItsPanels) {
    RectTransform* outer = AddRect("Outer", canvasRect(), {0, 0}, {400, 300});
    RectTransform* panel = AddRect("Panel", outer, {0, 0}, {400, 260});
    RectTransform* fieldRect = AddRect("Field", panel, {0, 0}, {300, 100});
    Text* text = AddRect("Text", fieldRect, {0, 0}, {300, 100})->gameObject()->AddComponent<Text>();
    text->fontSize = 30;
    auto* field = fieldRect->gameObject()->AddComponent<SuperInputField>();
    field->textComponent.Reset(text);
    Step();
    // The padding is the outer height less the panel height at the start: 300 - 260 = 40. It is
    // added again each time the panel is resized.
    EXPECT_FLOAT_EQ(field->parentPadding, 40.0f);
    // The panel takes twice the text height plus 10, so 2 * 80 + 10 = 170, and the outer one adds
    // the padding for 210.
    EXPECT_FLOAT_EQ(panel->size().y, 170.0f); // empty: h clamped to 80
    EXPECT_FLOAT_EQ(outer->size().y, 210.0f);
    EXPECT_TRUE(log_.Contains("80 <<<"));
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "a fairly long line of words ";
    field->SetText(longText);
    // Repeats the clamp to between 80 and 800. The check after it makes sure the text is long
    // enough to leave the lower limit, or the test would prove nothing new.
    float h = std::clamp(text->GetPreferredHeight(300.0f), 80.0f, 800.0f);
    EXPECT_GT(h, 80.0f);
    EXPECT_FLOAT_EQ(panel->size().y, 2 * h + 10);
    EXPECT_FLOAT_EQ(outer->size().y, 2 * h + 10 + 40);
}

TEST_F(WidgetsTest, TruncatorTypesOutAndOverflowsIntoTheNextBox) {
    RectTransform* page2Rect = AddRect("Page2", canvasRect(), {400, 0}, {200, 400});
    Text* page2 = page2Rect->gameObject()->AddComponent<Text>();
    RectTransform* page1Rect = AddRect("Page1", canvasRect(), {0, 0}, {200, 60});
    // Built inactive so that the fields are set before it is created, as a scene would.
    page1Rect->gameObject()->SetActive(false);
    auto* page1 = page1Rect->gameObject()->AddComponent<TextTruncator>();
    page1->fontSize = 20;
    page1->isSource = true;
    page1->nextBox.Reset(page2);
    std::string story = "once upon a time a painter sold a picture to a critic who did not like it at all";
    page1->text = story;
    page1Rect->gameObject()->SetActive(true);
    // Activation starts the typing at once: the first word is there before any step.
    EXPECT_EQ(page1->text, "once ");
    Step(240);
    // Words are added each with a space after it, hence the extra one at the end. The first box
    // keeps the whole story, even the part that does not fit.
    EXPECT_EQ(page1->text, story + " ");
    size_t cut = page1->firstInvisibleIndex();
    ASSERT_LT(cut, page1->text.size());
    // The next box gets exactly the text from the first character that the first box cannot show.
    EXPECT_EQ(page2->text, page1->text.substr(cut));
    EXPECT_FALSE(page2->text.empty());
}

TEST_F(WidgetsTest, ContentChildSizeFitterFollowsItsChild) {
    GameObject* bubble = Object("Bubble", {0, 0}, {10, 80});
    Text* label = AddRect("Label", static_cast<RectTransform*>(bubble->transform()), {0, 0}, {10, 30})->gameObject()->AddComponent<Text>();
    label->text = "Hello there";
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    auto* fit = bubble->AddComponent<ContentChildSizeFitter>();
    fit->minSize = 20;
    Step(2);
    auto* rt = static_cast<RectTransform*>(bubble->transform());
    // The width is the label's preferred width plus 35, while the height keeps its 80 because only
    // the horizontal size follows the child.
    EXPECT_NEAR(rt->size().x, label->preferredWidth() + 35.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rt->size().y, 80.0f);
    label->text = "";
    Step(2);
    // An empty label has no width, which leaves the 35 alone. That is already above the minimum of
    // 20.
    EXPECT_NEAR(rt->size().x, 35.0f, 1e-3f);

    GameObject* lonely = Object("Lonely");
    // Without a fitter among its children the component has nothing to follow, so it reports the
    // object by name and disables itself.
    auto* broken = lonely->AddComponent<ContentChildSizeFitter>();
    Step();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Contentsizechildfitter: Lonely has no contentsizefitter in children!"));
    EXPECT_FALSE(broken->enabled());
}

TEST_F(WidgetsTest, WarningFlashRunsOverTheBidCardsLife) {
    GameObject* card = Object("Bid");
    // The flash on the child takes its time scale from this duration, so the colours run over two
    // seconds.
    card->AddComponent<BidInstance>()->duration = 2.0f;
    Image* flash = Object("Flash", {0, 0}, {10, 10}, static_cast<RectTransform*>(card->transform()))->AddComponent<Image>();
    auto* w = flash->gameObject()->AddComponent<RedWarningFlash>();
    w->colors.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 1)}};
    Step();
    EXPECT_FLOAT_EQ(w->timeScale, 2.0f);
    // Sixty steps are one second, half of the card's life, so green has fallen from 1 to about
    // 0.5.
    Step(60);
    EXPECT_NEAR(flash->color.g, 0.5f, 0.02f);
    // This brings the total to about 2.5 seconds. Past the end the colour must stay at the last
    // key and not start over.
    Step(90);
    EXPECT_EQ(flash->color, Color(1, 0, 0, 1));
}

TEST_F(WidgetsTest, PlatformLayoutFollowsTheDevice) {
    for (bool tablet : {false, true}) {
        DeviceLayout::SetProviders([tablet] { return tablet; }, {}, {});
        GameObject* phone = Object("Phone");
        GameObject* big = Object("Tablet");
        GameObject* holder = Object("Holder");
        // Inactive while the fields are filled in, because both components read them when they
        // come to life.
        holder->SetActive(false);
        auto* swap = holder->AddComponent<SwapIfTablet>();
        swap->phone.Reset(phone);
        swap->tablet.Reset(big);
        auto* scale = holder->AddComponent<ScaleForPlatform>();
        scale->tabletScale = 1.5f;
        scale->mobileScale = 0.8f;
        holder->SetActive(true);
        Step();
        EXPECT_EQ(phone->activeSelf(), !tablet);
        EXPECT_EQ(big->activeSelf(), tablet);
        EXPECT_FLOAT_EQ(holder->transform()->localScale.x, tablet ? 1.5f : 0.8f);
    }
}

TEST_F(WidgetsTest, RotateForPortraitOnlyWhenHeldTheProperWay) {
    using O = DeviceLayout::Orientation;
    O last = O::LandscapeLeft, now = O::LandscapeLeft;
    // The providers read the two locals by reference, so the loop below can turn the device just
    // by assigning to them.
    DeviceLayout::SetProviders({}, [&] { return now; }, [&] { return last; });
    GameObject* go = Object("Feed");
    go->transform()->localRotation = Transform::EulerToQuat({0, 0, 10});
    go->AddComponent<RotateForPortrait>();
    // The turn adds 90 degrees to the starting 10, giving 100, for two pairs of last and current
    // orientation. The same portrait reached from the other landscape side leaves it at 10. As the
    // one object goes through all the cases, the second 100 also shows that turns do not add up to
    // 190, and the third case that the turn is undone.
    struct Case {
        O last, now;
        float z;
    } cases[] = {{O::LandscapeLeft, O::Portrait, 100}, {O::LandscapeRight, O::PortraitUpsideDown, 100},
                 {O::LandscapeRight, O::Portrait, 10},  {O::LandscapeLeft, O::LandscapeLeft, 10}};
    for (const Case& c : cases) {
        last = c.last;
        now = c.now;
        Step();
        EXPECT_NEAR(go->transform()->GetLocalEulerAngles().z, c.z, 1e-3f);
    }
}

} // namespace
} // namespace bm::test
