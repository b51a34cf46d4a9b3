#pragma once
// InputEvent and InputSource: the events of one frame and what delivers them to Input (the
// window's event pump, or a script for tests and headless runs).

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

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

} // namespace bm
