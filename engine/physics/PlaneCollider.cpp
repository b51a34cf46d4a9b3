/*
 * Solves ray casts and support points in the plane's local space, where the rectangle is
 * axis-aligned, and takes the results back to world space. Its size.y runs along local z.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(PlaneCollider, Collider) { t.Field("size", &PlaneCollider::size); }

std::optional<RaycastHit> PlaneCollider::Raycast(const Ray& ray, float maxDistance) const {
    glm::mat4 m = transform()->LocalToWorldMatrix();
    glm::mat4 inv = glm::inverse(m);
    glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
    // Left unnormalised, so t stays a world distance. At scale 2, a downward ray from height 4 has
    // local height 2 and direction -0.5, giving t = 4.
    glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
    if (std::abs(d.y) < 1e-12f) return std::nullopt;
    float t = (center.y - o.y) / d.y;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    glm::vec3 p = o + d * t;
    glm::vec2 h = glm::abs(size) * 0.5f;
    if (std::abs(p.x - center.x) > h.x || std::abs(p.z - center.z) > h.y) return std::nullopt;
    RaycastHit hit;
    hit.collider = const_cast<PlaneCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // The inverse transpose keeps the normal perpendicular under uneven scale.
    glm::vec3 n = glm::normalize(glm::vec3(glm::transpose(inv) * glm::vec4(0, 1, 0, 0)));
    hit.normal = glm::dot(n, ray.direction) > 0.0f ? -n : n; // face the ray
    return hit;
}

glm::vec3 PlaneCollider::Support(const glm::vec3& direction) const {
    glm::mat4 m = transform()->LocalToWorldMatrix();
    // The transpose brings the direction into local space, where its signs pick the farthest
    // corner.
    glm::vec3 local = glm::transpose(glm::mat3(m)) * direction;
    glm::vec2 h = glm::abs(size) * 0.5f;
    glm::vec3 p = center + glm::vec3(local.x >= 0 ? h.x : -h.x, 0.0f, local.z >= 0 ? h.y : -h.y);
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

} // namespace bm
