/*
 * Forwards pointer and button queries to the InputService only when both the service and its input
 * object exist, and otherwise to the engine's Input.
 */
#include "game/ui/GameInput.h"

#include "engine/input/Input.h"
#include "game/painting/InputService.h"

namespace bm {

glm::vec2 GameInput::PointerPosition() {
    InputService* s = InputService::Instance();
    return s && s->input ? glm::vec2(s->mousePosition()) : glm::vec2(Input::mousePosition());
}

bool GameInput::GetButtonDown(const std::string& name) {
    InputService* s = InputService::Instance();
    return s && s->input ? s->GetButtonDown(name) : Input::GetButtonDown(name);
}

} // namespace bm
