#pragma once
// ColorCurves: colour correction, an image effect (see PostProcess.h) fused into the final
// pass. Each channel goes through its own curve (input 0..1 to output 0..1, baked into a
// 256-entry lookup texture), then `saturation` mixes the result with its luminance (0 grey,
// 1 unchanged, above 1 more colourful).
//
//   scene file: { "type": "ColorCurves", "saturation": 1.1,
//                 "red": {"keys": [{"time": 0, "value": 0.03, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]} }
//
// Code that changes a curve calls UpdateCurves(); `saturation` may change every frame.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

class Texture2D;

class ColorCurves : public Behaviour {
public:
    static constexpr int LookupSize = 256;

    AnimationCurve red = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve green = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve blue = AnimationCurve::Linear(0, 0, 1, 1);
    float saturation = 1.0f;

    // Bakes the curves into the lookup texture again.
    void UpdateCurves();
    // The lookup texture (LookupSize x 1, RGB = the three curves), baked on first use.
    const std::shared_ptr<Texture2D>& LookupTexture();

private:
    std::shared_ptr<Texture2D> lookup_;
};

} // namespace bm
