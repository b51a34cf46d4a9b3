// The camera's colour grade (engine/render/ScreenGrade.h). A scene shader ends with
// fragColor = bm_Graded(colour), so a camera whose only effects are the curves and the
// contrast draws its picture graded in one go, without a full-screen pass after it.
// Such a pass is built twice (Shader.h). The variant with BM_GRADE draws while a camera's
// grade is on, with bm_Grade filled at each draw (ScreenGrade::Pack): bm_Grade[k].rgb
// (k = 0..3) the coefficients of x^k of the red, green and blue curves, bm_Grade[4] the
// luminance weights times (1 - saturation) and the saturation, bm_Grade[5].xyz the contrast
// cubic. The other draws otherwise and returns the colour as it is, at no cost.
#ifdef BM_GRADE
uniform vec4 bm_Grade[6];

vec3 bm_ApplyGrade(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    c = bm_Grade[0].rgb + c * (bm_Grade[1].rgb + c * (bm_Grade[2].rgb + c * bm_Grade[3].rgb));
    c = clamp(c * bm_Grade[4].w + dot(c, bm_Grade[4].xyz), 0.0, 1.0);
    return c * (bm_Grade[5].x + c * (bm_Grade[5].y + c * bm_Grade[5].z));
}

vec4 bm_Graded(vec4 c) { return vec4(bm_ApplyGrade(c.rgb), c.a); }
#else
vec4 bm_Graded(vec4 c) { return c; }
#endif
