/*
 * Turns frame-to-frame changes of the gyroscope attitude into a small camera offset. StartWaving
 * fixes the rest position and the reference attitude; from then on LateUpdate passes each new
 * attitude to Tilt, which updates `sum`, and places the camera from it.
 */
#include "game/camera/CameraWaver.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(CameraWaver, Behaviour) {
    t.Field("origin", &CameraWaver::origin);
    t.Field("waving", &CameraWaver::waving);
    t.Field("autoWave", &CameraWaver::autoWave);
    t.Field("acceleration", &CameraWaver::acceleration);
    t.Field("maxDistance", &CameraWaver::maxDistance);
}

namespace {

glm::vec3 WaverProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    float n2 = glm::dot(normal, normal);
    return n2 > 0.0f ? v - normal * (glm::dot(v, normal) / n2) : v;
}

glm::vec3 WaverMoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    return len <= maxStep || len == 0.0f ? to : from + d / len * maxStep;
}

glm::vec2 WaverMoveTowards2(const glm::vec2& from, const glm::vec2& to, float maxStep) {
    glm::vec2 d = to - from;
    float len = glm::length(d);
    return len <= maxStep || len == 0.0f ? to : from + d / len * maxStep;
}

} // namespace

glm::quat CameraWaver::gyro() {
    glm::quat a = Device::GyroAttitude();
    // The glm::quat constructor takes w first.
    return glm::quat(-a.w, a.x, a.y, -a.z);
}

void CameraWaver::Tilt(const glm::quat& g) {
    const glm::quat& last = lastRotation;
    const glm::vec2 old = sum;
    const glm::vec3 forwardNow = g * glm::vec3(0, 0, 1);
    const glm::vec3 forwardLast = last * glm::vec3(0, 0, 1);
    const glm::vec3 u = last * glm::vec3(0, 1, 0);
    // This is the sine of the turn for a level turn: from the identity attitude, 0.1 rad towards
    // +x adds about 0.1 to sum.x.
    sum.x -= glm::dot(WaverProjectOnPlane(forwardNow, u), glm::cross(WaverProjectOnPlane(forwardLast, u), u));
    const glm::vec3 r = last * glm::vec3(1, 0, 0);
    sum.y += glm::dot(WaverProjectOnPlane(forwardNow, r), glm::cross(WaverProjectOnPlane(forwardLast, r), r));
    sum = glm::clamp(sum, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float now = static_cast<float>(Time::time);
    // Tested before the drift below, so the drift itself never counts as movement. The threshold
    // is a change of 1 per second.
    if (glm::length(sum - old) > Time::deltaTime) lastActive = now;
    // The speed is the squared length of `sum`: 0.25 per second at length 0.5, so the drift slows
    // near the centre.
    if (now > lastActive + StillSeconds) sum = WaverMoveTowards2(sum, glm::vec2(0.0f), glm::dot(sum, sum) * Time::deltaTime);
    // `last` refers to this field, so it may change only after the reads above.
    lastRotation = g;
}

void CameraWaver::StartWaving() {
    origin = dest = transform()->GetPosition();
    waving = true;
    lastRotation = gyro();
    sum = glm::vec2(0.0f);
}

void CameraWaver::Start() {
    Device::SetGyroEnabled(true);
    if (autoWave) StartWaving();
}

void CameraWaver::LateUpdate() {
    if (!waving) return;
    Tilt(gyro());
    Transform* t = transform();
    dest = origin + t->Up() * (sum.y * maxDistance) + t->Right() * (sum.x * maxDistance);
    const glm::vec3 position = t->GetPosition();
    // With acceleration at 1 or more the step covers the whole gap and the camera lands on dest at
    // once; 0.5 would cover half of it.
    t->SetPosition(WaverMoveTowards(position, dest, glm::distance(position, dest) * acceleration));
}

} // namespace bm
