/*
 * Registers the effect's two settings, computes the jitter offsets and marks the history invalid
 * whenever the effect is switched on or off.
 */
#include "engine/render/FrustumJitter.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(FrustumJitter, Behaviour) {
    t.Field("feedback", &FrustumJitter::feedback);
    t.Field("jitterScale", &FrustumJitter::jitterScale);
}

namespace {

float JitterHalton(int index, int base) {
    float f = 1.0f, r = 0.0f;
    for (int i = index; i > 0; i /= base) {
        f /= static_cast<float>(base);
        r += f * static_cast<float>(i % base);
    }
    return r;
}

} // namespace

glm::vec2 FrustumJitter::SampleOffset(int index) {
    // The second modulo brings negative indices into range: -1 becomes 7, then 8, whose base 2
    // value 1/16 gives an offset of -0.4375.
    int i = ((index % SampleCount) + SampleCount) % SampleCount + 1; // Halton's first value is 0
    return {JitterHalton(i, 2) - 0.5f, JitterHalton(i, 3) - 0.5f};
}

void FrustumJitter::OnEnable() { history.valid = false; }

void FrustumJitter::OnDisable() {
    history.valid = false;
    for (auto& h : history.frames) h.reset();
}

} // namespace bm
