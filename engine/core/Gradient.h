#pragma once
// Gradient: a colour over 0..1 through colour keys, blended linearly between keys and held
// beyond the first and last. No keys: white.
//
// Scene data: {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ff0000"}]}.

#include "engine/core/Color.h"

#include <vector>

namespace bm {

struct GradientKey {
    float time = 0;
    Color color = Color::White();
};

struct Gradient {
    std::vector<GradientKey> keys; // sorted by time

    Color Evaluate(float time) const;
};

} // namespace bm
