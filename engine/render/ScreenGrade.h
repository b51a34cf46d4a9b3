#pragma once
// ScreenGrade: a camera's colour grade as plain values — a cubic curve per channel, then
// saturation, then contrast — in the one form that the scene's own shaders, the image
// effects' final pass (both through assets/shaders/Include/Grade.glsl) and the CPU (the
// camera's clear colour) evaluate alike:
//
//   c = clamp(c, 0, 1)
//   c = curve[0] + curve[1] c + curve[2] c^2 + curve[3] c^3          per channel
//   c = clamp(mix(luminance(c), c, saturation), 0, 1)                 Rec. 709 luminance
//   c = mix(c, 3c^2 - 2c^3, contrast)
//
// The shaders read it packed (Pack) into the fewest operations per pixel: the saturation as
// c * saturation + dot(c, luminance weights * (1 - saturation)), the contrast as the cubic
// c ((1 - contrast) + c (3 contrast - 2 contrast c)).
//
// A default-constructed grade is the identity and is off (`enabled` false: shaders leave
// their colour untouched). PostProcess builds a camera's grade from its ColorCurves and
// ContrastEnhance; Graphics::GradeScope hands it to the shaders while the camera draws.

#include "engine/core/Color.h"

#include <glm/glm.hpp>

namespace bm {

struct ScreenGrade {
    glm::vec3 curve[4] = {glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.0f)}; // coefficient of x^k per channel
    float saturation = 1.0f; // 0 grey, 1 unchanged
    float contrast = 0.0f;   // 0..1: how far towards the S-curve
    bool enabled = false;

    // The graded colour (rgb; alpha kept) as the shaders compute it; `c` itself when off.
    Color Apply(const Color& c) const;

    // The values of bm_Grade (Include/Grade.glsl): [0..3] the curve coefficients (rgb),
    // [4] the luminance weights times (1 - saturation) (xyz) and the saturation (w),
    // [5] the contrast cubic's coefficients of c, c^2, c^3 (xyz).
    static constexpr int PackedSize = 6;
    void Pack(glm::vec4 (&out)[PackedSize]) const;
};

} // namespace bm
