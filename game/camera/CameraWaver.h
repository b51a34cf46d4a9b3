#pragma once
// CameraWaver: the gentle sway of the resting camera with the tilt of the device, a small
// parallax effect driven by the gyroscope. Once per frame, after every Update (LateUpdate),
// while waving: the frame's turn of the device about its up and right axes is added to `sum`
// (clamped to [-1, 1] each), which drifts back to (0, 0) once the device has been still for
// 4 seconds; the camera is placed at origin + up * sum.y * maxDistance + right * sum.x *
// maxDistance. Without a gyroscope (desktop) the attitude never changes and the camera rests
// at `origin`.
//
//   scene file: { "type": "CameraWaver", "autoWave": true, "maxDistance": 0.5 }

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bm {

class CameraWaver : public Behaviour {
public:
    // Seconds of stillness after which the view drifts back to the centre.
    static constexpr float StillSeconds = 4.0f;

    glm::vec3 origin{0.0f};
    bool waving = false;
    bool autoWave = false;
    float acceleration = 2.0f;
    float maxDistance = 0.5f;
    glm::vec3 dest{0.0f};
    glm::vec2 sum{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float lastActive = 0.0f;

    // origin = dest = the camera's position; sum = (0, 0); waving from the current attitude.
    void StartWaving();
    void StopWaving() { waving = false; }

    // The device attitude (x, y, z, w) in the engine's convention: (x, y, -z, -w).
    static glm::quat gyro();
    // One frame's tilt step towards `attitude`: sum, lastActive and lastRotation move on
    // (the camera does not). LateUpdate feeds it gyro().
    void Tilt(const glm::quat& attitude);

    // Switches the gyroscope on; starts waving if autoWave.
    void Start() override;
    void LateUpdate() override;
};

} // namespace bm
