#pragma once
// AmbientOcclusion: screen-space ambient occlusion, an image effect (see PostProcess.h) that
// darkens creases, inner corners and the ground under objects. At half resolution it
// reconstructs each pixel's view-space position and normal from the scene's depth, samples
// the depth at eight points of a disc of `radius` world units around it (rotated per pixel),
// and counts the nearby surfaces that face it; the result is softened and multiplied into the
// picture in the final pass.
//
//   scene file: { "type": "AmbientOcclusion", "intensity": 1.2, "radius": 0.4 }

#include "engine/core/Behaviour.h"

namespace bm {

class AmbientOcclusion : public Behaviour {
public:
    float intensity = 1.0f; // how dark full occlusion gets (0: no effect)
    float radius = 0.4f;    // world units around a pixel that can occlude it
    float bias = 0.002f;    // ignored height above the surface, per unit of depth (against self-shadowing)
};

} // namespace bm
