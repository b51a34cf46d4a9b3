#include "engine/render/ScreenGrade.h"

namespace bm {

Color ScreenGrade::Apply(const Color& in) const {
    if (!enabled) return in;
    glm::vec3 c = glm::clamp(glm::vec3(in.r, in.g, in.b), 0.0f, 1.0f);
    c = curve[0] + c * (curve[1] + c * (curve[2] + c * curve[3]));
    float luminance = glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    c = glm::clamp(glm::mix(glm::vec3(luminance), c, saturation), 0.0f, 1.0f);
    c = glm::mix(c, c * c * (3.0f - 2.0f * c), contrast);
    return {c.r, c.g, c.b, in.a};
}

} // namespace bm
