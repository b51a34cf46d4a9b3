#pragma once
// AnimationCurve: a value over time through keys with tangents (cubic Hermite between keys).
// Before the first key and after the last the curve holds the end values. No keys: 0.
//
//   AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);   // flat tangents at both ends
//   float v = c.Evaluate(0.25f);
//
// Scene data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}.

#include <vector>

namespace bm {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key
};

struct AnimationCurve {
    std::vector<Keyframe> keys; // sorted by time

    float Evaluate(float time) const;
    // Time of the last key (0 without keys).
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
};

} // namespace bm
