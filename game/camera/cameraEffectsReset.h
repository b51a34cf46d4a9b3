#pragma once
// cameraEffectsReset: remembers the main camera's bloom intensity and colour saturation as
// they were when it was created, so that ResetWow() can undo the ending's colour trip.
// cameraEffectsResetTrigger calls it when a scene that has one starts.
//
//   scene file: { "type": "cameraEffectsReset" }   (on the main camera, beside Bloom and ColorCurves)

#include "engine/core/Behaviour.h"

namespace bm {

class cameraEffectsReset : public Behaviour {
public:
    float startBloom = 0.0f;
    float startSaturation = 1.0f;

    // Restores startBloom and startSaturation (on the effects the camera has) and logs "effects reset".
    void ResetWow();

    // Takes startBloom and startSaturation from the camera's Bloom and ColorCurves.
    void Awake() override;
};

} // namespace bm
