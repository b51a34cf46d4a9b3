#pragma once
// One scripted input event, as the test harnesses queue them.

#include "engine/input/Input.h"

#include <string>
#include <utility>

namespace bm::test {

inline InputEvent MakeEvent(InputEvent::Kind kind, glm::vec2 position = {}, int touchId = 0, std::string key = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.touchId = touchId;
    e.key = std::move(key);
    return e;
}

} // namespace bm::test
