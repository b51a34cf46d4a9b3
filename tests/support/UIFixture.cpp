/*
 * Gives each UI test a bare engine with one canvas, an event system and scripted input. SetUp
 * builds these in order and TearDown shuts the engine down; in between, tests add rects, queue
 * events for the current frame count and call Step to have them processed. The canvas, event and
 * script pointers are borrowed, not owned.
 */
#include "tests/support/UIFixture.h"
#include "tests/support/InputEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIObject.h"

namespace bm::test {

void UIFixture::SetUp() {
    EngineConfig c;
    c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    c.dataDir = data_.str();
    c.configDir = config_.str();
    c.seed = 7;
    c.hasSeed = true;
    // On failure this returns from SetUp at once; googletest then skips the test body but still
    // calls TearDown.
    ASSERT_TRUE(Engine::Init(c).ok());
    auto script = std::make_unique<ScriptedInput>();
    script_ = script.get();
    Input::SetSource(std::move(script));
    Canvas::SetScreenSize(glm::vec2(800, 600));
    GameObject* root = CreateUIObject("Canvas");
    canvas_ = root->AddComponent<Canvas>();
    events_ = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas::UpdateCanvases();
}

void UIFixture::TearDown() {
    script_ = nullptr;
    // The screen size is static state, so the override is cleared here rather than carried into
    // the next test.
    Canvas::SetScreenSize(std::nullopt);
    Engine::Shutdown();
}

RectTransform* UIFixture::canvasRect() const { return canvas_->rectTransform(); }

RectTransform* UIFixture::AddRect(const std::string& name, RectTransform* parent, glm::vec2 position, glm::vec2 size) {
    auto* rt = static_cast<RectTransform*>(CreateUIObject(name, parent)->transform());
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the full
    // size: position (100, 100) and size (200, 50) cover x 100 to 300 and y 100 to 150.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->EnsureLayout();
    return rt;
}

RectTransform* UIFixture::AddRect(const std::string& name, Canvas* parent, glm::vec2 position, glm::vec2 size) {
    return AddRect(name, parent->rectTransform(), position, size);
}

void UIFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(1.0f / 60.0f);
}

// The move is queued ahead of the press in the same frame, so the pointer is already at the new
// place when the button goes down.
void UIFixture::Press(float x, float y) {
    pointer_ = {x, y};
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::PointerMove, pointer_));
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::MouseDown, pointer_));
}

void UIFixture::MoveTo(float x, float y) {
    pointer_ = {x, y};
    script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::PointerMove, pointer_));
}

void UIFixture::Release() { script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::MouseUp, pointer_)); }
void UIFixture::Type(const std::string& text) { script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::Text, {}, 0, text)); }
void UIFixture::KeyDown(const std::string& key) { script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::KeyDown, {}, 0, key)); }
void UIFixture::KeyUp(const std::string& key) { script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::KeyUp, {}, 0, key)); }

// Runs two frames, so the press is handled in one before the release arrives in the next.
void UIFixture::Click(float x, float y) {
    Press(x, y);
    Step();
    Release();
    Step();
}

} // namespace bm::test
