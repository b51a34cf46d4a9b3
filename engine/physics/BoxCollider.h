#pragma once
// BoxCollider: a box of `size` around `center`, in local space.

#include "engine/physics/Collider.h"

namespace bm {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 Support(const glm::vec3& direction) const override;
};

} // namespace bm
