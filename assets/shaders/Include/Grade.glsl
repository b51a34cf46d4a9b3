// The camera's colour grade (engine/render/ScreenGrade.h). A scene shader ends with
// fragColor = bm_Graded(colour), so a camera whose only effects are the curves and the
// contrast draws its picture graded in one go, without a full-screen pass after it. Such a
// pass is built twice (Shader.h): with BM_GRADE, drawn while a camera's grade is on, the
// engine fills bm_Grade at each draw — bm_Grade[k].rgb (k = 0..3) the coefficients of x^k of
// the red, green and blue curves, bm_Grade[4] = (saturation, contrast, 1, 0); without it
// bm_Graded returns the colour as it is, at no cost.
#ifdef BM_GRADE
uniform vec4 bm_Grade[5];

vec3 bm_ApplyGrade(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    c = bm_Grade[0].rgb + c * (bm_Grade[1].rgb + c * (bm_Grade[2].rgb + c * bm_Grade[3].rgb));
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = clamp(mix(vec3(luminance), c, bm_Grade[4].x), 0.0, 1.0);
    return mix(c, c * c * (3.0 - 2.0 * c), bm_Grade[4].y);
}

vec4 bm_Graded(vec4 c) { return vec4(bm_ApplyGrade(c.rgb), c.a); }
#else
vec4 bm_Graded(vec4 c) { return c; }
#endif
