#pragma once
// Door: a door that swings about the vertical axis of its hinge. Open and Close are refused
// while it is moving or already there; each runs a routine that turns the hinge from one
// angle to the other along its curve over its time.
//
//   door->Open();   // -1 closed → 0 moving → 1 open
//   door->Close();  //  1 open   → 0 moving → -1 closed

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <cstdint>

namespace bm {

class Door : public Behaviour {
public:
    static constexpr int32_t Closed = -1, Moving = 0, Opened = 1;

    Ref<Transform> doorHinge;  // the transform that turns
    float openAngle = 120.0f;  // degrees about the hinge's up axis
    float closedAngle = 0.0f;
    AnimationCurve openCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve closeCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float openTime = 1.0f;     // seconds of game time
    float closeTime = 1.0f;
    int32_t doorState = Closed;

    // False while moving or open; otherwise starts opening.
    bool Open();
    // False while moving or closed; otherwise starts closing.
    bool Close();

    void Start() override;

private:
    Routine Swing(float from, float to, const AnimationCurve& curve, float duration, int32_t endState);
    void SetAngle(float degrees);
};

} // namespace bm
