/*
 * Grades one colour on the CPU through the same packed vectors the shaders read, so both work from
 * identical coefficients.
 */
#include "engine/render/ScreenGrade.h"

namespace bm {

void ScreenGrade::Pack(glm::vec4 (&out)[PackedSize]) const {
    for (int k = 0; k < 4; ++k) out[k] = glm::vec4(curve[k], 0.0f);
    out[4] = glm::vec4(glm::vec3(0.2126f, 0.7152f, 0.0722f) * (1.0f - saturation), saturation);
    out[5] = {1.0f - contrast, 3.0f * contrast, -2.0f * contrast, 0.0f};
}

Color ScreenGrade::Apply(const Color& in) const {
    if (!enabled) return in;
    glm::vec4 g[PackedSize];
    Pack(g);
    glm::vec3 c = glm::clamp(glm::vec3(in.r, in.g, in.b), 0.0f, 1.0f);
    c = glm::vec3(g[0]) + c * (glm::vec3(g[1]) + c * (glm::vec3(g[2]) + c * glm::vec3(g[3])));
    c = glm::clamp(c * g[4].w + glm::dot(c, glm::vec3(g[4])), 0.0f, 1.0f);
    // At contrast 1 the coefficients are (0, 3, -2): 0.25 becomes 0.25 * (0.75 - 0.125) = 0.15625.
    c = c * (g[5].x + c * (g[5].y + c * g[5].z));
    return {c.r, c.g, c.b, in.a};
}

} // namespace bm
