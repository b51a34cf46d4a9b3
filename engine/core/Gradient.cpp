/*
 * Evaluates a colour gradient and registers its two records under the names that scene data uses.
 */
#include "engine/core/Gradient.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_RECORD(GradientKey) {
    t.Field("time", &GradientKey::time);
    t.Field("color", &GradientKey::color);
}

BM_REGISTER_RECORD(Gradient) { t.Field("keys", &Gradient::keys); }

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    if (time <= keys.front().time) return keys.front().color;
    if (time >= keys.back().time) return keys.back().color;
    // For keys at 0, 0.5 and 1, time 0.75 stops at i = 2 and blends halfway between the last two.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    float span = b.time - a.time;
    return span > 0.0f ? Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
}

} // namespace bm
