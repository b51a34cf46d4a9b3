/*
 * Evaluates keyed curves by cubic Hermite interpolation and builds simple two-key curves; both
 * record types are registered with their fields for reflection.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_RECORD(Keyframe) {
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
}

BM_REGISTER_RECORD(AnimationCurve) { t.Field("keys", &AnimationCurve::keys); }

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    // The search stops at the first key not before the time, so a and b enclose it; this relies on
    // sorted keys.
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. With flat tangents
    // from 0 to 1, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both keys make the cubic a straight line; equal times would divide by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return {{{t0, v0, 0, slope}, {t1, v1, slope, 0}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}}; }

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return {{{t0, value, 0, 0}, {t1, value, 0, 0}}}; }

} // namespace bm
