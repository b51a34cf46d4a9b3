/*
 * Forwards each query unchanged to the static Input class, so code that holds an IInput reads the
 * platform's pointer and buttons; the object itself keeps no state.
 */
#include "game/painting/StandardInput.h"

#include "engine/input/Input.h"

namespace bm {

glm::vec3 StandardInput::mousePosition() const { return Input::mousePosition(); }
glm::vec2 StandardInput::mouseScrollDelta() const { return Input::mouseScrollDelta(); }
bool StandardInput::GetButton(const std::string& name) const { return Input::GetButton(name); }
bool StandardInput::GetButtonDown(const std::string& name) const { return Input::GetButtonDown(name); }
bool StandardInput::GetButtonUp(const std::string& name) const { return Input::GetButtonUp(name); }

} // namespace bm
