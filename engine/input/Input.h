#pragma once
// Input: the platform input manager, read by the game once per frame.
//
// All values refer to the current frame. Positions are screen pixels with the origin at
// the bottom-left. Events come from one InputSource (SDL events, or a script for tests
// and headless runs) and are applied at the start of each frame.
//
// Virtual buttons are named in assets/input.json, e.g. "Fire1" = left mouse or first touch.
// Key names are lower-case: "a", "1", "escape", "return", "space", "left ctrl", "q".

#include "engine/core/Status.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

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
};

struct InputEvent {
    enum class Kind { PointerMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text, Quit };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0}; // pointer/touch position, bottom-left origin
    glm::vec2 scroll{0};
    int button = 0;   // mouse button: 0 left, 1 right, 2 middle
    int touchId = 0;
    std::string key;  // key name or typed text
};

// Delivers the events of one frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
    // True once the source has nothing more to say (scripted input past its last line).
    virtual bool Finished() const { return false; }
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

// Scripted input: JSON Lines, one event per line, applied at the start of the given frame:
//   {"frame": 12, "pointer": "down", "x": 640, "y": 400}     left mouse press at (x, y)
//   {"frame": 13, "pointer": "move", "x": 650, "y": 410}
//   {"frame": 20, "pointer": "up"}                           (x, y optional: last position)
//   {"frame": 14, "touch": "down", "id": 0, "x": 10, "y": 20} touch began / "move" / "up" / "cancel"
//   {"frame": 15, "scroll": 1.0}
//   {"frame": 30, "key": "down", "name": "1"}                {"frame": 31, "key": "up", "name": "1"}
//   {"frame": 40, "text": "Sunset"}
//   {"frame": 50, "quit": true}
// Blank lines and lines starting with "#" are skipped. A malformed line fails the whole
// script with "line N: <problem>".
class ScriptedInput : public InputSource {
public:
    static Result<std::unique_ptr<ScriptedInput>> Parse(const std::string& text);
    static Result<std::unique_ptr<ScriptedInput>> Load(const std::string& file);

    ScriptedInput() = default;
    // Queues an event for a frame (tests).
    void Add(uint64_t frame, InputEvent e);
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    bool Finished() const override;
    size_t size() const { return events_.size(); }

private:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Timed> events_; // sorted by frame, stable
    size_t next_ = 0;
};

} // namespace bm
