#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace bm {

float ClipTrack::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    size_t i1 = static_cast<size_t>(it - keys.begin());
    size_t i0 = i1 - 1;
    const ClipKey& a = keys[i0];
    const ClipKey& b = keys[i1];
    float span = b.time - a.time;
    float u = span > 0.0f ? (time - a.time) / span : 0.0f;
    if (!smooth) return a.value + (b.value - a.value) * u;
    // Catmull-Rom tangents (per unit of time), flat at the ends.
    auto slope = [&](size_t i) {
        if (i == 0 || i + 1 >= keys.size()) return 0.0f;
        float dt = keys[i + 1].time - keys[i - 1].time;
        return dt > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / dt : 0.0f;
    };
    float m0 = slope(i0) * span, m1 = slope(i1) * span;
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

} // namespace bm
