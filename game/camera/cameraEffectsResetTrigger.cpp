/*
 * Runs the main camera's effect reset once at Start; without a main camera or a reset component on
 * it, nothing happens.
 */
#include "game/camera/cameraEffectsResetTrigger.h"

#include "engine/core/Reflection.h"
#include "game/camera/CameraController.h"
#include "game/camera/cameraEffectsReset.h"

namespace bm {

BM_REGISTER_COMPONENT(cameraEffectsResetTrigger, Behaviour) {}

void cameraEffectsResetTrigger::Start() {
    if (CameraController* main = CameraController::main())
        if (cameraEffectsReset* reset = main->GetComponent<cameraEffectsReset>()) reset->ResetWow();
}

} // namespace bm
