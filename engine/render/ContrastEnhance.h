#pragma once
// ContrastEnhance: contrast enhancement, an image effect (see PostProcess.h), part of the
// camera's grade (ScreenGrade) with the colour curves, arithmetic alone: each channel is
// moved towards the smooth S-curve 3x^2 - 2x^3 by `intensity` (0 none, 1 the whole curve),
// which darkens the darks and lightens the lights around mid-grey while black, mid-grey and
// white stay where they are, so nothing clips. It runs after the colour curves.
//
//   scene file: { "type": "ContrastEnhance", "intensity": 0.3 }

#include "engine/core/Behaviour.h"

namespace bm {

class ContrastEnhance : public Behaviour {
public:
    float intensity = 0.3f; // 0..1; 0: no effect
};

} // namespace bm
