#pragma once
// MaskyMask: a clipping mask that opens and closes by stretching horizontally. When created it
// clips every graphic under its grandparent (except the object named "Confirm Restart") with
// the RectMask on its own object. Each time it is enabled it opens: its x scale follows
// `openCurve` over the curve's time, then stays 1; Close() runs `closeCurve` the same way and
// ends at 0. Disabling stops a running open or close. Time is unscaled, so a mask in a menu
// opened at time scale 0 still moves.
//
//   mask->Close();   // only while active, enabled and not closing already

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace bm {

class MaskyMask : public Behaviour {
public:
    static constexpr const char* KeptUnclipped = "Confirm Restart";

    AnimationCurve openCurve;
    AnimationCurve closeCurve;
    bool isClosing = false;

    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Scale x along `curve` from now until its last key, then `end`.
    Routine Stretch(const AnimationCurve* curve, float end, bool closing);
    void SetScaleX(float x);

    RoutineHandle running_;
};

} // namespace bm
