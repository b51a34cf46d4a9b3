/*
 * Moves the camera with one routine at a time: PanTowards stops the running glide before it starts
 * PanTo, and ResetCam and FullReset go through it too. PanTo gets its rail from CameraTravelNodes
 * and its duration from GlideSeconds, then poses the camera each frame until Arrive finishes the
 * glide. The resting view in `startPosition` and `startRotation` can be changed, while the root
 * view keeps what Awake read, so FullReset can restore one from the other.
 */
#include "game/camera/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraTravelNodes.h"
#include "game/camera/CameraWaver.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(CameraController, Behaviour) {
    t.Field("panSpeed", &CameraController::panSpeed);
    t.Field("panTravelCurve", &CameraController::panTravelCurve);
    t.Field("cameraWaver", &CameraController::cameraWaver);
}

namespace {

Ref<CameraController>& MainCameraController() {
    // Constructed on the first call, so it is ready whenever it is first asked for.
    static Ref<CameraController> main;
    return main;
}

// The rotation looking along `direction` with world up; `fallback` for a zero direction.
glm::quat CameraLookAlong(const glm::vec3& direction, const glm::quat& fallback) {
    if (glm::length(direction) < 1e-6f) return fallback;
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Looking almost straight up or down, `f` is nearly parallel to world up and their cross
    // product is too close to zero to normalise, so z serves as up.
    if (std::fabs(f.y) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    // The columns are right, up and forward, so z is the viewing axis, as in PanTo's look target.
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

} // namespace

CameraController* CameraController::main() { return MainCameraController().Get(); }

void CameraController::Awake() {
    if (gameObject()->CompareTag("MainCamera")) MainCameraController().Reset(this);
    rootPosition = startPosition = transform()->GetPosition();
    rootRotation = startRotation = transform()->GetRotation();
    if (!cameraWaver) cameraWaver.Reset(gameObject()->GetComponent<CameraWaver>());
}

void CameraController::OnDestroy() {
    // Another tagged camera may have become main since; destroying this one must not clear that.
    if (MainCameraController().Get() == this) MainCameraController().Reset();
}

void CameraController::PanTowards(const glm::vec3& position, const glm::quat& rotation, RotationBlendMode blendMode, float panSpeedMod) {
    if (currentRoutine.IsRunning()) StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(PanTo(position, rotation, blendMode, panSpeedMod));
}

void CameraController::PanTowards(const Transform& target, RotationBlendMode blendMode, float panSpeedMod) {
    PanTowards(target.GetPosition(), target.GetRotation(), blendMode, panSpeedMod);
}

void CameraController::ResetCam(float factor) { PanTowards(startPosition, startRotation, RotationBlendMode::BlendFromToOnly, factor); }

void CameraController::FullReset(float factor) {
    // Restored before ResetCam, which takes its goal from these two fields.
    startPosition = rootPosition;
    startRotation = rootRotation;
    ResetCam(factor);
}

void CameraController::SetRestingTransform(const glm::vec3& position, const glm::quat& rotation) {
    // A glide in progress keeps its goal, because PanTo holds its own copies; the new view counts
    // from the next ResetCam.
    startPosition = position;
    startRotation = rotation;
}

glm::vec3 CameraController::Bezier(const std::vector<glm::vec3>& points, float t) {
    if (points.empty()) return glm::vec3(0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    std::vector<glm::vec3> level = points;
    // Each round blends neighbours in place and leaves one point fewer. Going upwards, `level[i +
    // 1]` is still the previous round's value when it is read. At t = 0.5 the points 0, 4, 8
    // become 2, 6 and then 4.
    for (size_t n = level.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) level[i] = glm::mix(level[i], level[i + 1], t);
    return level.front();
}

float CameraController::GlideSeconds(const std::vector<glm::vec3>& rail, float panSpeed, float panSpeedMod) {
    const float travelTime = CameraTravelNodes::PolylineLength(rail) / panSpeed;
    // A panSpeed of 0 makes the quotient infinite or NaN; the negated comparisons also catch NaN.
    // A rail of length 12 at panSpeed 2 and factor 1 has a travelTime of 6 and glides for 2
    // seconds.
    if (!(panSpeed > 0.0f) || !(panSpeedMod > 0.0f) || !(travelTime > 0.0f) || !std::isfinite(travelTime)) return 0.0f;
    return travelTime / (3.0f * panSpeedMod);
}

glm::quat CameraController::Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation, so flipping `b` on a negative dot product takes the shorter
    // way. It also keeps the sum from vanishing: for b = -a the midpoint would be zero and could
    // not be normalised.
    const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

// The goal is taken by value because the routine outlives the call that started it.
Routine CameraController::PanTo(glm::vec3 destPos, glm::quat destRot, RotationBlendMode blendMode, float panSpeedMod) {
    if (CameraWaver* waver = cameraWaver.Get()) waver->StopWaving();
    Transform* cam = transform();
    const glm::quat sourceRot = cam->GetRotation();
    CameraTravelNodes* nodes = FindObjectOfType<CameraTravelNodes>();
    if (!nodes) {
        Log::Warning("Rail Maker missing, no smooth panning can be made!");
        Arrive(destPos, destRot);
        co_return;
    }
    const std::vector<glm::vec3> rail = nodes->GetRailPoints(cam->GetPosition(), destPos);
    const float seconds = GlideSeconds(rail, panSpeed, panSpeedMod);
    const double startTime = Time::time;
    // A point one unit in front of the goal view: seen from the goal itself it lies exactly along
    // the goal's direction.
    const glm::vec3 lookTarget = destPos + destRot * glm::vec3(0, 0, 1);
    // delta = panSpeedMod * elapsed * 3 / travelTime, that is elapsed / seconds.
    for (float delta = 0.0f; seconds > 0.0f && delta < 1.0f; delta = static_cast<float>((Time::time - startTime) / seconds)) {
        // Progress follows elapsed time, not frames: 0.5 seconds into a 2 second glide, `delta` is
        // 0.25. When `seconds` is 0 the loop is skipped and nothing is divided by it.
        const float d = panTravelCurve.Evaluate(delta);
        cam->SetPosition(Bezier(rail, d));
        if (blendMode == RotationBlendMode::BlendFromToOnly) {
            cam->SetRotation(Nlerp(sourceRot, destRot, d));
        } else {
            const glm::quat lookRot = CameraLookAlong(lookTarget - cam->GetPosition(), destRot);
            // The inner blend turns from facing the goal to the goal's rotation, the outer one
            // away from the starting rotation. At d = 0.5 the weights are about one half start,
            // one quarter look and one quarter goal.
            cam->SetRotation(Nlerp(sourceRot, Nlerp(lookRot, destRot, d), d));
        }
        co_await NextFrame{};
    }
    // The loop ends without posing the camera for a `delta` of 1 or more, so the exact goal is set
    // here, even if the curve does not end at 1.
    Arrive(destPos, destRot);
}

void CameraController::Arrive(const glm::vec3& destPos, const glm::quat& destRot) {
    Transform* cam = transform();
    cam->SetPosition(destPos);
    cam->SetRotation(destRot);
    if (CameraWaver* waver = cameraWaver.Get()) waver->StartWaving();
    // Arrive runs inside the glide's own routine, so the handle is dropped here instead of being
    // stopped.
    currentRoutine = RoutineHandle();
}

} // namespace bm
