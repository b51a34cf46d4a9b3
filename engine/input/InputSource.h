#pragma once
// InputEvent and InputSource: the events of one frame and what delivers them to Input (the
// window's event pump, or a script for tests and headless runs).

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct InputEvent {
    // Tap, Dump and Resize come from scripts only and are carried out above the input module
    // (a tap becomes a press and a release at an object's screen point; a dump writes a
    // file; a resize, recorded from a window, sets the headless screen's size, `position`).
    enum class Kind { PointerMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text, Quit, Tap, Dump, Resize };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0}; // pointer/touch position, bottom-left origin; a resize's width and height
    glm::vec2 scroll{0};
    int button = 0;   // mouse button: 0 left, 1 right, 2 middle
    int touchId = 0;
    std::string key;  // key name, typed text, a tap's object path or a dump's file
    size_t line = 0;  // the script line it came from (0: not from a script)
};

// Delivers the events of one frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
    // True once the source has nothing more to say (scripted input past its last line).
    virtual bool Finished() const { return false; }
};

} // namespace bm
