#pragma once
// InitialCameraPanTrigger: an act's opening viewpoint. When it starts, its own transform
// becomes the main camera's resting view and the camera glides there slowly (BlendWithPath,
// speed factor OpeningPanSpeed).
//
//   scene file: { "name": "OpeningView", "transform": {...}, "components": [{ "type": "InitialCameraPanTrigger" }] }

#include "engine/core/Behaviour.h"

namespace bm {

class InitialCameraPanTrigger : public Behaviour {
public:
    static constexpr float OpeningPanSpeed = 0.08f;

    // Without a main camera controller: a warning, nothing else.
    void Start() override;
};

} // namespace bm
