#pragma once
// ContrastEnhance: local contrast (an unsharp mask), an image effect (see PostProcess.h)
// fused into the final pass: each pixel moves away from a blurred quarter-resolution copy of
// the picture by `intensity`, so shapes stand out from their surroundings without the
// picture's overall levels changing.
//
//   scene file: { "type": "ContrastEnhance", "intensity": 0.4 }

#include "engine/core/Behaviour.h"

namespace bm {

class ContrastEnhance : public Behaviour {
public:
    float intensity = 0.4f; // 0: no effect
};

} // namespace bm
