/*
 * Registers Bloom as a Behaviour with its tunable fields; the constant MaxIterations is not among
 * them.
 */
#include "engine/render/Bloom.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(Bloom, Behaviour) {
    t.Field("intensity", &Bloom::intensity);
    t.Field("threshold", &Bloom::threshold);
    t.Field("softKnee", &Bloom::softKnee);
    t.Field("iterations", &Bloom::iterations);
}

} // namespace bm
