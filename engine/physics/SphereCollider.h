#pragma once
// SphereCollider: a sphere around `center`; the radius grows with the largest scale axis.

#include "engine/physics/Collider.h"

namespace bm {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 Support(const glm::vec3& direction) const override;
    float WorldRadius() const;
};

} // namespace bm
