/*
 * Works in world space with a centre and radius derived from the transform on each call, so uneven
 * scale still gives a sphere. Raycast and Support share both values.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(SphereCollider, Collider) { t.Field("radius", &SphereCollider::radius); }

float SphereCollider::WorldRadius() const {
    glm::vec3 s = glm::abs(transform()->GetLossyScale());
    return std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    glm::vec3 c = WorldCenter();
    float r = WorldRadius();
    glm::vec3 oc = ray.origin - c;
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) return std::nullopt; // starts inside
    float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    // The nearer root of the quadratic, which assumes a unit direction. From 5 units away, aimed
    // at the centre of a unit sphere: b = -5, cc = 24, disc = 1, t = 4. A sphere behind the ray
    // gives a negative t.
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    return hit;
}

glm::vec3 SphereCollider::Support(const glm::vec3& direction) const {
    float len = glm::length(direction);
    // A zero direction has no farthest point, so a fixed axis avoids dividing by zero.
    glm::vec3 n = len > 0.0f ? direction / len : glm::vec3(1, 0, 0);
    return WorldCenter() + n * WorldRadius();
}

} // namespace bm
