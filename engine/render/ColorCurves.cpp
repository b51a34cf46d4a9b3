/*
 * Approximates each colour curve by a cubic polynomial, so that a curve can be evaluated from four
 * coefficients. UpdateCurves fits the three channels and Polynomials returns the cached result,
 * fitting on first use. After that first fit, a changed curve has no effect until UpdateCurves is
 * called again.
 */
#include "engine/render/ColorCurves.h"

#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bm {

BM_REGISTER_COMPONENT(ColorCurves, Behaviour) {
    t.Field("red", &ColorCurves::red);
    t.Field("green", &ColorCurves::green);
    t.Field("blue", &ColorCurves::blue);
    t.Field("saturation", &ColorCurves::saturation);
}

glm::vec4 ColorCurves::FitCubic(const AnimationCurve& curve) {
    // Normal equations of the fit over evenly spaced samples, solved by Gaussian elimination
    // with partial pivoting (the 4 x 4 system is well conditioned on 0..1).
    constexpr int samples = 65;
    double m[4][5] = {};
    for (int i = 0; i < samples; ++i) {
        double x = static_cast<double>(i) / (samples - 1);
        // Clamped before fitting, so overshoot outside 0..1 does not pull on the fit; the cubic
        // itself may still stray slightly outside.
        double y = std::clamp(static_cast<double>(curve.Evaluate(static_cast<float>(x))), 0.0, 1.0);
        double p[4] = {1.0, x, x * x, x * x * x};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) m[r][c] += p[r] * p[c];
            m[r][4] += p[r] * y;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
        std::swap(m[col], m[pivot]);
        // Clears the column above the pivot as well as below, which leaves a diagonal matrix and
        // one division per coefficient.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = m[r][col] / m[col][col];
            for (int c = col; c < 5; ++c) m[r][c] -= f * m[col][c];
        }
    }
    return {static_cast<float>(m[0][4] / m[0][0]), static_cast<float>(m[1][4] / m[1][1]), static_cast<float>(m[2][4] / m[2][2]),
            static_cast<float>(m[3][4] / m[3][3])};
}

void ColorCurves::UpdateCurves() {
    glm::vec4 r = FitCubic(red), g = FitCubic(green), b = FitCubic(blue);
    // Regrouped by power: entry k holds the x^k factors of red, green and blue. Three straight y =
    // x curves give about 1 in entry 1 and 0 elsewhere.
    for (int k = 0; k < 4; ++k) polynomials_[k] = {r[k], g[k], b[k]};
    fitted_ = true;
}

const glm::vec3* ColorCurves::Polynomials() {
    if (!fitted_) UpdateCurves();
    return polynomials_;
}

} // namespace bm
