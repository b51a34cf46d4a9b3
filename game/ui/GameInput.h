#pragma once
// GameInput: the pointer and named buttons as the game reads them: through the InputService
// singleton when it exists, else straight from the engine's input (tests without the game).

#include <glm/glm.hpp>

#include <string>

namespace bm {

class GameInput {
public:
    static glm::vec2 PointerPosition();
    static bool GetButtonDown(const std::string& name);
};

} // namespace bm
