/*
 * Makes this object's pose the main camera's resting view, once, at Start, and begins the opening
 * pan towards it.
 */
#include "game/camera/InitialCameraPanTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraController.h"

namespace bm {

BM_REGISTER_COMPONENT(InitialCameraPanTrigger, Behaviour) {}

void InitialCameraPanTrigger::Start() {
    CameraController* cam = CameraController::main();
    if (!cam) {
        Log::Warning("InitialCameraPanTrigger: no main camera controller to pan");
        return;
    }
    // The resting view and the pan's goal are the same pose, so the camera stays where the pan
    // ends.
    cam->SetRestingTransform(transform()->GetPosition(), transform()->GetRotation());
    cam->PanTowards(*transform(), CameraController::RotationBlendMode::BlendWithPath, OpeningPanSpeed);
}

} // namespace bm
