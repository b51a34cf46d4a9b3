#pragma once
// PlaneCollider: a flat, two-sided rectangle of size.x by size.y in the local XZ plane
// through `center` (a floor or a wall panel). Rays hit it from either side.

#include "engine/physics/Collider.h"

namespace bm {

class PlaneCollider : public Collider {
public:
    glm::vec2 size{10.0f, 10.0f};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 Support(const glm::vec3& direction) const override;
};

} // namespace bm
