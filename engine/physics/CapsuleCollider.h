#pragma once
// CapsuleCollider: a capsule around `center` along a local axis (direction 0 X, 1 Y, 2 Z);
// `height` includes both caps. Characters stand in one.

#include "engine/physics/Collider.h"

namespace bm {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 Support(const glm::vec3& direction) const override;
    // World end points of the capsule's inner segment, and its world radius.
    void Segment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;
};

} // namespace bm
