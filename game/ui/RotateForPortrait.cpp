/*
 * Compares the current device orientation with the last landscape one every frame and sets the
 * rotation to match.
 */
#include "game/ui/RotateForPortrait.h"

#include "engine/core/Reflection.h"
#include "game/ui/DeviceLayout.h"

namespace bm {

BM_REGISTER_COMPONENT(RotateForPortrait, Behaviour) {}

void RotateForPortrait::Awake() { startRot = transform()->localRotation; }

void RotateForPortrait::Update() {
    using O = DeviceLayout::Orientation;
    O last = DeviceLayout::ActiveLandscapeOrientation(), now = DeviceLayout::DeviceOrientation();
    bool upright = (last == O::LandscapeLeft && now == O::Portrait) || (last == O::LandscapeRight && now == O::PortraitUpsideDown);
    // Built from the rotation saved in Awake, not the current one, so repeated frames do not add
    // up turns.
    transform()->localRotation = upright ? startRot * Transform::EulerToQuat({0, 0, 90}) : startRot;
}

} // namespace bm
