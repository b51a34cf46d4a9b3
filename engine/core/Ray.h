#pragma once
// Ray: a half-line in world space, e.g. from the camera through a screen point. Shared by
// the renderer (camera rays) and the physics queries.

#include <glm/glm.hpp>

namespace bm {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace bm
