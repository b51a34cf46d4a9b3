/*
 * Reads position, scroll and "Fire1" straight from the mouse and leaves other button names to a
 * StandardInput it owns.
 */
#include "game/painting/MouseInput.h"

#include "engine/input/Input.h"
#include "game/painting/StandardInput.h"

namespace bm {

MouseInput::MouseInput() : baseInput(std::make_unique<StandardInput>()) {}

glm::vec3 MouseInput::mousePosition() const { return Input::mousePosition(); }
glm::vec2 MouseInput::mouseScrollDelta() const { return Input::mouseScrollDelta(); }

// The three button queries must split on the same name, or a press and its release could come from
// different sources.
bool MouseInput::GetButton(const std::string& name) const {
    return name == "Fire1" ? Input::GetMouseButton(0) : baseInput->GetButton(name);
}
bool MouseInput::GetButtonDown(const std::string& name) const {
    return name == "Fire1" ? Input::GetMouseButtonDown(0) : baseInput->GetButtonDown(name);
}
bool MouseInput::GetButtonUp(const std::string& name) const {
    return name == "Fire1" ? Input::GetMouseButtonUp(0) : baseInput->GetButtonUp(name);
}

} // namespace bm
