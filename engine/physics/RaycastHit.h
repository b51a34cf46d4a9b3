#pragma once
// RaycastHit: what a physics ray cast (engine/render/Ray.h rays, world space) hit.

#include "engine/core/Ray.h"

#include <glm/glm.hpp>

namespace bm {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr; // valid until the collider is destroyed
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

} // namespace bm
