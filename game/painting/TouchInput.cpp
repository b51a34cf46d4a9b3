/*
 * Presents the first touch as a mouse, asking Input afresh on each call and holding no state
 * beyond the fallback it owns. Requests other than the pointer and "Fire1" go on to that fallback,
 * a StandardInput made in the constructor.
 */
#include "game/painting/TouchInput.h"

#include "engine/input/Input.h"
#include "game/painting/StandardInput.h"

namespace bm {

TouchInput::TouchInput() : baseInput(std::make_unique<StandardInput>()) {}

glm::vec3 TouchInput::mousePosition() const {
    if (Input::touchCount() > 0) return {Input::GetTouch(0).position, 0.0f};
    // Without a touch the position is the origin, not the last place touched, so read it only
    // while a touch is present.
    return {0, 0, 0};
}

glm::vec2 TouchInput::mouseScrollDelta() const { return baseInput->mouseScrollDelta(); }

bool TouchInput::GetButton(const std::string& name) const {
    if (name == "Fire1") return Input::touchCount() > 0;
    return baseInput->GetButton(name);
}

bool TouchInput::GetButtonDown(const std::string& name) const {
    if (name == "Fire1") return Input::touchCount() > 0 && Input::GetTouch(0).beganThisFrame;
    return baseInput->GetButtonDown(name);
}

bool TouchInput::GetButtonUp(const std::string& name) const {
    if (name == "Fire1") {
        if (Input::touchCount() == 0) return false;
        // The release is read from the touch's phase, so it shows only while the ended touch is
        // still listed; GetButton("Fire1") is still true at that moment.
        TouchPhase p = Input::GetTouch(0).phase;
        return p == TouchPhase::Ended || p == TouchPhase::Canceled;
    }
    return baseInput->GetButtonUp(name);
}

} // namespace bm
