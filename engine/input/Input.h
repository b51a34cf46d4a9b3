#pragma once
// Input: the platform input manager, read by the game once per frame.
//
// All values refer to the current frame. Positions are screen pixels with the origin at
// the bottom-left. Events come from one InputSource (SDL events, or a script for tests
// and headless runs) and are applied at the start of each frame.
//
// The pointer (mousePosition) is the mouse, or the first touch while there is one: a finger
// moves it as the mouse does, and the button with "firstTouch" in assets/input.json ("Fire1")
// is held while that touch is down. Mouse buttons stay the mouse's own.
//
// A press and release in one frame counts as both: down this frame and up this frame (not
// held), for mouse buttons, keys and touches alike.
//
// Virtual buttons are named in assets/input.json, e.g. "Fire1" = left mouse or first touch.
// Key names are lower-case: "a", "1", "escape", "return", "space", "left ctrl", "q".

#include "engine/core/Status.h"
#include "engine/input/InputSource.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace bm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchType { Direct, Indirect, Stylus };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    int tapCount = 1;
    // True in the frame the touch began, also when it ended in that same frame (phase Ended).
    bool beganThisFrame = false;
};

class Input {
public:
    static glm::vec3 mousePosition();
    static glm::vec2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();

    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool anyKey();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Virtual buttons from assets/input.json. Unknown names are logged once and read false.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // --- engine side ---
    static Status LoadButtonMap(const std::string& file);
    static Status LoadButtonMapJson(const std::string& text);
    static void SetSource(std::unique_ptr<InputSource> source);
    static InputSource* source();
    // Applies this frame's events (called first in the frame). Returns false if a quit was requested.
    static bool BeginFrame(uint64_t frame);
    // Applies events directly (tests, SDL pump).
    static void Apply(const InputEvent& e);
    static void Reset();
};

} // namespace bm
