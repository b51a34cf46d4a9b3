/*
 * Registers AmbientOcclusion as a Behaviour and ties its scene-file field names to the members
 * they set.
 */
#include "engine/render/AmbientOcclusion.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(AmbientOcclusion, Behaviour) {
    t.Field("intensity", &AmbientOcclusion::intensity);
    t.Field("radius", &AmbientOcclusion::radius);
    t.Field("bias", &AmbientOcclusion::bias);
}

} // namespace bm
