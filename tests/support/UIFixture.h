#pragma once
// UIFixture: a bare engine over the real assets (fonts), an 800 x 600 screen, a root overlay
// canvas with an event system, and scripted pointer and keyboard input for the next frame.
//
//   auto* b = AddRect("Button", canvas(), {100, 100}, {200, 50})->gameObject()->AddComponent<Button>();
//   Click(200, 125);

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>

namespace bm {
class Canvas;
class EventSystem;
}

namespace bm::test {

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Canvas* canvas() const { return canvas_; }
    RectTransform* canvasRect() const;
    // A child rect anchored at the parent's lower-left corner with its pivot there too, so
    // `position` is the lower-left corner in the parent's units.
    RectTransform* AddRect(const std::string& name, RectTransform* parent, glm::vec2 position, glm::vec2 size);
    RectTransform* AddRect(const std::string& name, Canvas* parent, glm::vec2 position, glm::vec2 size);

    void Step(int frames = 1);
    // Input applied at the start of the next frame.
    void Press(float x, float y);
    void MoveTo(float x, float y);
    void Release();
    void Type(const std::string& text);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    // Press, step, release, step.
    void Click(float x, float y);

    TempDir data_, config_;
    LogCapture log_;
    Canvas* canvas_ = nullptr;
    EventSystem* events_ = nullptr;
    ScriptedInput* script_ = nullptr;
    glm::vec2 pointer_{0};
};

} // namespace bm::test
