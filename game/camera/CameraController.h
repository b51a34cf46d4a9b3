#pragma once
// CameraController: the glides of a camera between viewpoints — to the easel, to a wall
// slot, back to its resting view, to an act's opening view — along a rail through the
// scene's guide points (CameraTravelNodes), flown as one Bézier curve.
//
//   CameraController::main()->PanTowards(slot->cameraViewPoint, RotationBlendMode::BlendWithPath, 1);
//   CameraController::main()->ResetCam(1);            // back to the resting view
//
// A glide (a routine on the controller): the sway stops; rail = the guide points' rail from
// the camera to the goal; travelTime = the rail's length / panSpeed; each frame until
// delta = panSpeedMod * (seconds since the start) * 3 / travelTime reaches 1, the camera
// sits at Bezier(rail, panTravelCurve(delta)) and turns by the blend mode; then it is set
// exactly on the goal and the sway starts there. A rail of zero length, a glide that could
// never end (panSpeed or panSpeedMod not above 0) and a scene without guide points (warning
// "Rail Maker missing, no smooth panning can be made!") jump to the goal at once. A new
// glide stops the one in progress and starts from where the camera is.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace bm {

class CameraWaver;
class Transform;

class CameraController : public Behaviour {
public:
    enum class RotationBlendMode { BlendWithPath = 0, BlendFromToOnly = 1 };

    // The controller whose object is tagged "MainCamera" (set when it is created); none once
    // it is gone.
    static CameraController* main();

    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rootPosition{0.0f};
    glm::quat rootRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Rail length units per second at speed factor 1.
    float panSpeed = 1.0f;
    // Normalised travel time to the position along the path.
    AnimationCurve panTravelCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<CameraWaver> cameraWaver;
    RoutineHandle currentRoutine;

    void PanTowards(const glm::vec3& position, const glm::quat& rotation, RotationBlendMode blendMode, float panSpeedMod);
    void PanTowards(const Transform& target, RotationBlendMode blendMode, float panSpeedMod);
    // Glides back to the resting view (BlendFromToOnly) at speed factor `factor`.
    void ResetCam(float factor);
    // The view the camera had when created becomes the resting view again; then ResetCam.
    void FullReset(float factor);
    void SetRestingTransform(const glm::vec3& position, const glm::quat& rotation);
    bool IsGliding() const { return currentRoutine.IsRunning(); }

    // The point at t (clamped to [0, 1]) of the Bézier curve whose control points are
    // `points` (de Casteljau); the only point for one, the origin for none.
    static glm::vec3 Bezier(const std::vector<glm::vec3>& points, float t);
    // Seconds of game time a glide along `rail` lasts: length / (panSpeed * 3 * panSpeedMod);
    // 0 for a glide that jumps.
    static float GlideSeconds(const std::vector<glm::vec3>& rail, float panSpeed, float panSpeedMod);
    // The normalised linear interpolation of rotations, t clamped to [0, 1], the short way.
    static glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);

    // Becomes main if tagged "MainCamera"; the resting and root views are the camera's own;
    // takes the CameraWaver of its object.
    void Awake() override;
    void OnDestroy() override;

private:
    Routine PanTo(glm::vec3 destPos, glm::quat destRot, RotationBlendMode blendMode, float panSpeedMod);
    void Arrive(const glm::vec3& destPos, const glm::quat& destRot);
};

} // namespace bm
