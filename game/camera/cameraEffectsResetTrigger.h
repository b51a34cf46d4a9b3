#pragma once
// cameraEffectsResetTrigger: placed in the ending scenes and the main menu; when it starts,
// the main camera's cameraEffectsReset (if the main camera has one) undoes the ending's
// colour trip.
//
//   scene file: { "type": "cameraEffectsResetTrigger" }

#include "engine/core/Behaviour.h"

namespace bm {

class cameraEffectsResetTrigger : public Behaviour {
public:
    void Start() override;
};

} // namespace bm
