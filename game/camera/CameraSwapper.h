#pragma once
// CameraSwapper: a developer tool for recording trailers. The digit keys of the main keyboard
// row switch between cameras: 1 the main camera, 2 the first of `cameras`, and so on (up to
// 9); the camera switched to is enabled and the one before disabled.
//
//   scene file: { "type": "CameraSwapper", "cameras": [{"ref": "Trailer/Wide"}, {"ref": "Trailer/Close"}] }

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace bm {

class Camera;

class CameraSwapper : public Behaviour {
public:
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Camera>> cams; // the main camera, then `cameras`
    Ref<Camera> current;

    void Start() override;
    void Update() override;
};

} // namespace bm
