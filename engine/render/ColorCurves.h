#pragma once
// ColorCurves: colour correction, an image effect (see PostProcess.h), part of the camera's
// grade (ScreenGrade): applied by the scene's shaders as they draw, or by the final pass when
// other effects need one. Each channel goes through its own curve (input 0..1 to output
// 0..1), then `saturation` mixes the result with its luminance (0 grey, 1 unchanged, above 1
// more colourful).
//
// The grade evaluates each curve as the cubic polynomial that fits it best (least squares
// over 0..1), arithmetic that costs far less than a lookup texture on a software
// renderer; straight lines, constants and gentle grading curves come out exact or within a
// fraction of a step of 8 bits, sharp kinks are smoothed.
//
//   scene file: { "type": "ColorCurves", "saturation": 1.1,
//                 "red": {"keys": [{"time": 0, "value": 0.03, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]} }
//
// Code that changes a curve calls UpdateCurves(); `saturation` may change every frame.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace bm {

class ColorCurves : public Behaviour {
public:
    AnimationCurve red = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve green = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve blue = AnimationCurve::Linear(0, 0, 1, 1);
    float saturation = 1.0f;

    // Fits the polynomials to the curves again.
    void UpdateCurves();
    // Coefficient k (of x^k, k = 0..3) of the red, green and blue polynomials, fitted on first use.
    const glm::vec3* Polynomials();
    // The least-squares cubic a + b x + c x^2 + d x^3 of `curve` over 0..1, as (a, b, c, d).
    static glm::vec4 FitCubic(const AnimationCurve& curve);

private:
    glm::vec3 polynomials_[4]{};
    bool fitted_ = false;
};

} // namespace bm
