#pragma once
// Bloom: a soft glow around the bright parts of a camera's picture. An image effect (see
// PostProcess.h): pixels brighter than `threshold` (their largest channel, 0..1, with a soft
// ramp of `softKnee` below it) are taken at half resolution, spread through a pyramid of
// `iterations` ever smaller copies and added back, times `intensity`, in the final pass.
//
//   scene file: { "type": "Bloom", "intensity": 0.6, "threshold": 0.75 }

#include "engine/core/Behaviour.h"

namespace bm {

class Bloom : public Behaviour {
public:
    static constexpr int MaxIterations = 6;

    float intensity = 0.6f;  // strength of the glow added to the picture (0: none)
    float threshold = 0.75f; // brightness above which a pixel glows, 0..1
    float softKnee = 0.5f;   // 0..1: share of `threshold` below it over which the glow fades in
    int iterations = 4;      // pyramid levels, 1..MaxIterations: the glow's reach
};

} // namespace bm
