/*
 * Drives UI widgets with scripted mouse, touch and key input and checks which objects and
 * listeners it reaches. The tests place rectangles on the fixture's canvas, with y growing
 * upwards, queue input and run Step, which dispatches that input for one frame; results are then
 * read from listeners and widget state. Click runs its own frames, whereas a Press, Release,
 * MoveTo, Type or KeyDown takes effect at the next Step. Widgets that are to be hit carry an Image
 * as their hit area. ClickCounter is registered by name so that bindings in scene JSON can call
 * it.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIObject.h"
#include "tests/support/InputEvents.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {

// Receives UI event bindings from scene data.
class ClickCounter : public Behaviour {
public:
    // Add and Bump share this sum, with amounts that can be told apart: one Add(5) and one Bump
    // make 105.
    int total = 0;
    std::string lastText;
    void Add(int n) { total += n; }
    void Bump() { total += 100; }
    void Named(std::string s) { lastText = s; }
};

} // namespace bm::test

using bm::test::ClickCounter;
// Scene bindings find a handler by the name given here. One that names an unregistered method is
// logged as a warning when the scene test clicks.
BM_REGISTER_COMPONENT(ClickCounter, bm::Behaviour) {
    t.Message("Add", &ClickCounter::Add);
    t.Message("Bump", &ClickCounter::Bump);
    t.Message("Named", &ClickCounter::Named);
}

namespace bm::test {
namespace {

class EventSystemTest : public UIFixture {
protected:
    Image* AddImage(const std::string& name, RectTransform* parent, glm::vec2 pos, glm::vec2 size) {
        RectTransform* rt = AddRect(name, parent, pos, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    // Logs every pointer event of an object as "<name>:<event>".
    void Record(GameObject* go, std::vector<std::string>& log) {
        auto* t = EventTrigger::GetOrAdd(go);
        const std::pair<EventTriggerType, const char*> kinds[] = {
            {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"}, {EventTriggerType::PointerDown, "down"},
            {EventTriggerType::PointerUp, "up"},       {EventTriggerType::PointerClick, "click"}};
        for (auto [type, label] : kinds) {
            std::string entry = go->name + ":" + label;
            // The entry is copied into the listener because it ends with each pass of the loop.
            // The log is held by reference, so it has to outlive the events of the object.
            t->AddListener(type, [&log, entry](BaseEventData&) { log.push_back(entry); });
        }
    }
};

TEST_F(EventSystemTest, RaycastsFrontToBackAndSkipsWhatLetsThePointerThrough) {
    Image* back = AddImage("Back", canvasRect(), {0, 0}, {400, 400});
    Image* front = AddImage("Front", canvasRect(), {100, 100}, {100, 100});
    // Glass covers Front exactly and comes after it, so it would be the first hit if its
    // raycastTarget were left on.
    Image* glass = AddImage("Glass", canvasRect(), {100, 100}, {100, 100});
    glass->raycastTarget = false;
    // Later siblings lie in front, so Front comes before Back although both contain the point.
    auto hits = EventSystem::RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), front->gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), back->gameObject());

    // A canvas group that does not block raycasts hides its subtree from the pointer.
    front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    hits = EventSystem::RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), back->gameObject());

    // A mask clips its children: outside the mask they are not hit.
    Image* maskOwner = AddImage("Mask", canvasRect(), {500, 0}, {100, 100});
    maskOwner->gameObject()->AddComponent<RectMask>();
    // Clipped spans x 550 to 750 and y 50 to 250, while the mask ends at x 600 and y 100. The
    // point (580, 80) is inside both; (650, 130) is inside Clipped alone and must hit nothing.
    Image* clipped = AddImage("Clipped", maskOwner->rectTransform(), {50, 50}, {200, 200});
    EXPECT_EQ(EventSystem::RaycastAll({580, 80})[0].gameObject.Get(), clipped->gameObject());
    EXPECT_TRUE(EventSystem::RaycastAll({650, 130}).empty());

    // A canvas with a higher sorting order is in front of this one.
    GameObject* top = CreateUIObject("Top Canvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Image* popup = AddImage("Popup", static_cast<RectTransform*>(top->transform()), {0, 0}, {800, 600});
    // No Step has run since the new canvas was added, so the canvases are brought up to date by
    // hand before the raycast.
    Canvas::UpdateCanvases();
    EXPECT_EQ(EventSystem::RaycastAll({150, 150})[0].gameObject.Get(), popup->gameObject());
    // Inactive objects are never hit.
    top->SetActive(false);
    // The hit falls to Back and not to Front, because Front's canvas group still lets the pointer
    // through.
    EXPECT_EQ(EventSystem::RaycastAll({150, 150})[0].gameObject.Get(), back->gameObject());
}

TEST_F(EventSystemTest, ClickSendsEnterDownUpClickToTheButton) {
    Image* panel = AddImage("Panel", canvasRect(), {0, 0}, {400, 400});
    Image* image = AddImage("Button", panel->rectTransform(), {100, 100}, {100, 50});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    std::vector<std::string> log;
    Record(panel->gameObject(), log);
    Record(image->gameObject(), log);

    // This point lies on the panel but not on the button, so the panel is entered a frame earlier.
    MoveTo(50, 50);
    Step();
    Click(150, 120);
    MoveTo(700, 500);
    Step();
    // Moving onto a child does not exit its parent: Panel stays entered while the pointer is on
    // Button. On leaving both, the exits run from the child outwards.
    std::vector<std::string> expected{"Panel:enter", "Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit", "Panel:exit"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    Press(150, 120);
    Step();
    // Here the pointer has left the button but is still on its parent panel, and that is not
    // enough for the button to be clicked.
    MoveTo(300, 300);
    Step();
    Release();
    Step();
    EXPECT_EQ(clicks, 1);

    // Not interactable, by itself or through a canvas group: no click.
    button->SetInteractable(false);
    Click(150, 120);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group sits on the parent, so the button is disabled through the hierarchy while its own
    // interactable flag stays true.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click(150, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    group->interactable = true;
    Click(150, 120);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TouchesPressAndClickLikeTheMouse) {
    Image* image = AddImage("Button", canvasRect(), {100, 100}, {100, 50});
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    InputEvent down;
    down.kind = InputEvent::Kind::TouchDown;
    // An id other than zero, so that the lookup by id at the end concerns this touch and not a
    // default pointer.
    down.touchId = 3;
    down.position = {120, 120};
    // Events are queued for the current frame count, which is the frame the next Step runs.
    script_->Add(Time::frameCount, down);
    Step();
    EXPECT_TRUE(events_->IsPointerOverGameObject());
    InputEvent up = down;
    up.kind = InputEvent::Kind::TouchUp;
    script_->Add(Time::frameCount, up);
    Step();
    // After this extra frame the pointer of the ended touch must be gone, and the click must still
    // have been counted once.
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events_->GetPointer(3), nullptr);
}

TEST_F(EventSystemTest, ATouchThatBeginsAndEndsInOneFrameClicks) {
    Image* image = AddImage("Button", canvasRect(), {100, 100}, {100, 50});
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::TouchDown, {120, 120}, 1));
    // Queued in the same frame as the press and one unit to its right; so small a move still
    // counts as a click.
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::TouchUp, {121, 120}, 1));
    Step();
    EXPECT_EQ(clicks, 1);
    // A further frame shows that the finished touch does not click a second time.
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ThePrimaryPointersHitsAreKeptFromTheInputPhase) {
    Image* back = AddImage("Back", canvasRect(), {0, 0}, {400, 400});
    Image* front = AddImage("Front", canvasRect(), {100, 100}, {100, 100});
    MoveTo(150, 150);
    Step();
    ASSERT_EQ(events_->pointerHits().size(), 2u);
    EXPECT_EQ(events_->pointerHits()[0].gameObject.Get(), front->gameObject());
    EXPECT_EQ(events_->pointerHits()[1].gameObject.Get(), back->gameObject());
    // The addresses are compared: the static accessor gives the event system's own list and not a
    // copy of it.
    EXPECT_EQ(&EventSystem::CurrentPointerHits(), &events_->pointerHits());
    // Until the next frame the answer stands, whatever the layout does meanwhile.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(events_->pointerHits().size(), 2u);
    Step();
    // The next frame casts again without the inactive Front, leaving Back as the only hit.
    ASSERT_EQ(events_->pointerHits().size(), 1u);
    MoveTo(600, 500);
    Step();
    EXPECT_FALSE(events_->IsPointerOverUI());

    // While there are touches, the first one is the pointer.
    front->gameObject()->SetActive(true);
    // Touch 7 lands on Front and touch 8 on empty space, while the mouse still rests over nothing.
    // A hit on Front therefore proves that the first touch is used.
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::TouchDown, {150, 150}, 7));
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::TouchDown, {700, 500}, 8));
    Step();
    EXPECT_TRUE(events_->IsPointerOverUI());
    EXPECT_EQ(events_->pointerHits()[0].gameObject.Get(), front->gameObject());

    // The static accessor stays callable with the event system disabled and then gives an empty
    // list.
    events_->SetEnabled(false);
    EXPECT_TRUE(EventSystem::CurrentPointerHits().empty()) << "no event system, no UI under the pointer";
}

TEST_F(EventSystemTest, SliderFollowsPressAndDragInEveryDirection) {
    // Each slider covers 100 to 200 on both axes and runs from 0 to 5. LeftToRight pressed at x
    // 150 is halfway, 2.5, and dragged to 175 gives 0.75 * 5 = 3.75; RightToLeft at 175 gives 0.25
    // * 5 = 1.25.
    struct Case {
        SliderDirection direction;
        glm::vec2 press, drag;
        float afterPress, afterDrag;
    } cases[] = {
        {SliderDirection::LeftToRight, {150, 110}, {175, 110}, 2.5f, 3.75f},
        {SliderDirection::RightToLeft, {101, 110}, {175, 110}, 5.0f, 1.25f}, // pressed at the left end: the maximum
        {SliderDirection::BottomToTop, {110, 150}, {110, 101}, 2.5f, 0.0f},
        {SliderDirection::TopToBottom, {110, 150}, {110, 300}, 2.5f, 0.0f}, // dragged past the top: the minimum
    };
    for (const Case& c : cases) {
        RectTransform* rt = AddRect("Slider", canvasRect(), {100, 100}, {100, 100});
        auto* slider = rt->gameObject()->AddComponent<Slider>();
        slider->direction = c.direction;
        slider->maxValue = 5.0f;
        slider->SetValueWithoutNotify(0.0f);
        std::vector<float> seen;
        // Added after the silent reset to 0, so the recorded values come from the pointer.
        slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
        rt->gameObject()->AddComponent<Image>();
        Press(c.press.x, c.press.y);
        Step();
        // One unit of the 100 is worth 0.05, so the tolerance of 0.06 accepts a press at 101 as
        // the end of the slider.
        EXPECT_NEAR(slider->value(), c.afterPress, 0.06f) << static_cast<int>(c.direction);
        MoveTo(c.drag.x, c.drag.y);
        Step();
        Release();
        Step();
        EXPECT_NEAR(slider->value(), c.afterDrag, 0.06f) << static_cast<int>(c.direction);
        EXPECT_FALSE(seen.empty());
        // The next case uses the same rectangle, so this slider has to be gone at once or two
        // would lie under the pointer.
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(EventSystemTest, SliderClampsAndRoundsWholeNumbers) {
    RectTransform* rt = AddRect("Slider", canvasRect(), {0, 0}, {100, 20});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->minValue = 1;
    slider->maxValue = 40;
    slider->wholeNumbers = true;
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    // With whole numbers on, 12.6 is rounded to 13; 99 is above the maximum and becomes 40. These
    // two calls account for both expected change events.
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
    slider->SetValue(99.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    slider->SetValue(40.2f); // clamps to the same value: no event
    EXPECT_EQ(changes, 2);
    // The fill follows the value.
    RectTransform* fill = AddRect("Fill", rt, {0, 0}, {0, 0});
    slider->fillRect.Reset(fill);
    // The value is 10.75, rounded to 11, so the fill reaches (11 - 1) / 39 = 0.2564 of the width.
    // Without the rounding it would be 0.25.
    slider->SetValue(1.0f + 39.0f * 0.25f);
    EXPECT_NEAR(fill->anchorMax.x, 0.2564f, 1e-3f); // 11 of 1..40
}

TEST_F(EventSystemTest, TypingIntoAFieldWithLimitBackspaceAndReturn) {
    RectTransform* rt = AddRect("Field", canvasRect(), {100, 100}, {300, 40});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* textRect = AddRect("Text", rt, {5, 5}, {290, 30});
    Text* label = textRect->gameObject()->AddComponent<Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    // The field writes its text into this label, which is compared with the field's own text after
    // typing.
    field->textComponent.Reset(label);
    field->characterLimit = 8;
    std::vector<std::string> events;
    field->onSelect.AddListener([&](std::string s) { events.push_back("select:" + s); });
    field->onValueChanged.AddListener([&](std::string s) { events.push_back("value:" + s); });
    field->onEndEdit.AddListener([&](std::string s) { events.push_back("end:" + s); });
    field->onDeselect.AddListener([&](std::string s) { events.push_back("deselect:" + s); });

    Click(150, 120);
    EXPECT_TRUE(field->isFocused());
    Type("Sun");
    Step();
    Type("set \xC3\xA9t\xC3\xA9!"); // cut at eight characters
    Step();
    // The limit counts characters and not bytes: "Sunset " is seven characters and the two-byte é
    // the eighth, so nine bytes are kept and the rest of the input is dropped.
    EXPECT_EQ(field->text(), "Sunset \xC3\xA9");
    EXPECT_EQ(label->text, field->text());
    KeyDown("backspace");
    Step();
    KeyUp("backspace");
    Step();
    // One backspace removes both bytes of the é; removing a single byte would leave broken UTF-8.
    EXPECT_EQ(field->text(), "Sunset ");
    KeyDown("return");
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events_->currentSelectedGameObject(), nullptr);
    // Text typed within one frame raises one value event, not one for each character. Return then
    // ends the edit before the field is deselected, and both events carry the final text.
    std::vector<std::string> expected{"select:", "value:Sun", "value:Sunset \xC3\xA9", "value:Sunset ", "end:Sunset ", "deselect:Sunset "};
    EXPECT_EQ(events, expected);

    // Typing while not selected changes nothing; clicking elsewhere ends editing.
    Type("x");
    Step();
    EXPECT_EQ(field->text(), "Sunset ");
    Click(150, 120);
    // The first click selects the field again and this one, on empty space, takes the selection
    // away.
    Click(600, 500);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events.back(), "deselect:Sunset ");
}

TEST_F(EventSystemTest, EscapeRestoresTheTextAndNumberFieldsFilter) {
    RectTransform* rt = AddRect("Field", canvasRect(), {100, 100}, {300, 40});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->contentType = InputContentType::IntegerNumber;
    // Set before the field is selected, so this is the text that escape must bring back.
    field->SetText("12");
    Click(150, 120);
    Type("3a-4");
    Step();
    // The letter and the minus sign in the middle are dropped, and the digits 3 and 4 are appended
    // to 12.
    EXPECT_EQ(field->text(), "1234");
    KeyDown("escape");
    Step();
    EXPECT_EQ(field->text(), "12");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOn) {
    RectTransform* groupRect = AddRect("Group", canvasRect(), {0, 0}, {400, 100});
    auto* group = groupRect->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles start 100 apart and are 90 wide, so x 150 falls on the second and x 250 on
        // the third.
        RectTransform* rt = AddRect("Toggle" + std::to_string(i), groupRect, {i * 100.0f, 0}, {90, 90});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The state is set before the toggle joins, so the group receives exactly one toggle that
        // is on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    Step();
    Click(150, 50);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Click(150, 50); // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    // With allowSwitchOff set, the same click that was refused before now turns the last toggle
    // off and leaves none on.
    Click(150, 50);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Not interactable: clicks do nothing.
    toggles[2]->SetInteractable(false);
    Click(250, 50);
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(EventSystemTest, DropdownOpensChoosesAndCloses) {
    RectTransform* rt = AddRect("Dropdown", canvasRect(), {100, 400}, {200, 40});
    rt->gameObject()->AddComponent<Image>();
    Text* caption = AddRect("Label", rt, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    // Keeps the caption out of raycasts, so a press on the dropdown hits its own Image.
    caption->raycastTarget = false;
    // Lies directly below the dropdown, from y 280 to 400, with its single item along the top
    // edge.
    RectTransform* templ = AddRect("Template", rt, {0, -120}, {200, 120});
    templ->gameObject()->AddComponent<Image>();
    RectTransform* item = AddRect("Item", templ, {0, 80}, {200, 40});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Toggle>();
    AddRect("Item Label", item, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>()->raycastTarget = false;
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->templateRect.Reset(templ);
    dropdown->captionText.Reset(caption);
    dropdown->options = {{"English"}, {"Deutsch"}, {"Suomi"}};
    int chosen = -1;
    dropdown->onValueChanged.AddListener([&](int v) { chosen = v; });
    // The first frame hides the template and shows option 0 in the caption, before anything is
    // clicked.
    Step();
    EXPECT_FALSE(templ->gameObject()->activeSelf());
    EXPECT_EQ(caption->text, "English");

    Click(150, 420);
    ASSERT_TRUE(dropdown->isExpanded());
    std::vector<Text*> labels = dropdown->list()->GetComponentsInChildren<Text>();
    // The open list holds one item per option, each with its own label, though the template has a
    // single item.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2]->text, "Suomi");
    // The template has no layout group, so the items share the item's place: spread them out.
    for (int i = 0; i < 3; ++i) static_cast<RectTransform*>(labels[static_cast<size_t>(i)]->transform()->parent())->anchoredPosition.y -= 40.0f * i;
    // Corners 0 and 2 are diagonally opposite, so their mean is the middle of the third item. It
    // is computed after the items were moved, as the click has to land on the new place.
    auto corners = labels[2]->rectTransform()->GetWorldCorners();
    glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    Click(centre.x, centre.y);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text, "Suomi");
    EXPECT_FALSE(dropdown->isExpanded());

    // A click outside the open list closes it without a choice.
    Click(150, 420);
    ASSERT_TRUE(dropdown->isExpanded());
    Click(700, 50);
    EXPECT_FALSE(dropdown->isExpanded());
    // Closing this way keeps the earlier choice, index 2.
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(EventSystemTest, SceneDataBindsClicksToNamedHandlers) {
    // The "ref" targets name the root object of this same document. Anchors and pivot at zero make
    // anchoredPosition the lower left corner, so Add5 covers x 10 to 110 and y 10 to 50.
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
      {"name": "UI", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}, {"type": "ClickCounter"}],
       "children": [
         {"name": "Add5", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "anchoredPosition": [10, 10], "sizeDelta": [100, 40]},
          "components": [{"type": "Image", "color": "#ff8800"},
                         {"type": "Button", "onClick": [
                            {"target": {"ref": "UI"}, "component": "ClickCounter", "method": "Add", "argument": 5},
                            {"target": {"ref": "UI"}, "method": "Bump"},
                            {"target": {"ref": "UI"}, "method": "NoSuchHandler"}]}]},
         {"name": "Name", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "anchoredPosition": [200, 10], "sizeDelta": [100, 40]},
          "components": [{"type": "Image"},
                         {"type": "InputField", "onValueChanged": [{"target": {"ref": "UI"}, "method": "Named", "dynamic": true}]}]}
       ]}]})");
    auto loaded = SceneLoader::LoadSceneJson(doc, "binding.json", nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    GameObject* ui = loaded.value()[0];
    auto* counter = ui->GetComponent<ClickCounter>();
    Step();
    Click(50, 30);
    // The bindings run together: Add contributes 5 and Bump 100. Bump names no component and is
    // still found, and the unknown handler costs a warning without undoing the others.
    EXPECT_EQ(counter->total, 105);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "NoSuchHandler"));
    Click(250, 30);
    Type("Dusk");
    Step();
    // A dynamic binding passes on the event's own value, here the typed text, where the Add
    // binding passes the argument fixed in the scene data.
    EXPECT_EQ(counter->lastText, "Dusk");
}

} // namespace
} // namespace bm::test
