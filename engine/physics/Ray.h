#pragma once
// Ray and RaycastHit: the plain records of physics queries (world space).

#include <glm/glm.hpp>

namespace bm {

class Collider;
class GameObject;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr; // valid until the collider is destroyed
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

} // namespace bm
