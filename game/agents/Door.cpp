/*
 * Swings a hinge between two angles with a routine spread over frames. `doorState` is the guard:
 * Open and Close go ahead only from the opposite resting state and set Moving before the routine
 * starts, so a call during a swing is refused. Swing stores the new resting state last.
 */
#include "game/agents/Door.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace bm {

BM_REGISTER_COMPONENT(Door, Behaviour) {
    t.Field("doorHinge", &Door::doorHinge);
    t.Field("openAngle", &Door::openAngle);
    t.Field("closedAngle", &Door::closedAngle);
    t.Field("openCurve", &Door::openCurve);
    t.Field("closeCurve", &Door::closeCurve);
    t.Field("openTime", &Door::openTime);
    t.Field("closeTime", &Door::closeTime);
}

void Door::Start() { doorState = Closed; }

bool Door::Open() {
    if (doorState != Closed) return false;
    doorState = Moving;
    StartRoutine(Swing(closedAngle, openAngle, openCurve, openTime, Opened));
    return true;
}

bool Door::Close() {
    if (doorState != Opened) return false;
    doorState = Moving;
    StartRoutine(Swing(openAngle, closedAngle, closeCurve, closeTime, Closed));
    return true;
}

void Door::SetAngle(float degrees) {
    if (Transform* hinge = doorHinge.Get())
        hinge->localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// `curve` is held by reference across frames and must outlive the routine; both callers pass a
// member of the door.
Routine Door::Swing(float from, float to, const AnimationCurve& curve, float duration, int32_t endState) {
    const double start = Time::time;
    co_await NextFrame{};
    while (Time::time - start < duration) {
        float d = static_cast<float>((Time::time - start) / duration);
        SetAngle(from + (to - from) * curve.Evaluate(d));
        co_await NextFrame{};
    }
    // The loop ends without evaluating the curve at 1, so the final angle is set here. A zero
    // duration skips the loop and lands here after one frame.
    SetAngle(from + (to - from) * curve.Evaluate(1.0f));
    doorState = endState;
}

} // namespace bm
