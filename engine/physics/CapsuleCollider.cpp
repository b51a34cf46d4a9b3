/*
 * Treats a capsule as all points within a radius of an inner segment. Segment derives that segment
 * and radius from the transform, and both Raycast and Support start from it, so scale and
 * direction are handled in one place.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(CapsuleCollider, Collider) {
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

// The radius follows the larger scale across the axis, and the height follows the scale along it.
// Radius 0.5 and height 2 at scale 1 give a half length of 1 - 0.5 = 0.5. With the cross scale
// doubled the radius is 1 and the half length 0, which leaves a sphere.
void CapsuleCollider::Segment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    // Out-of-range directions are clamped, so 5 acts as Z.
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 s = glm::abs(transform()->GetLossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    worldRadius = std::abs(radius) * across;
    float half = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - worldRadius);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    glm::vec3 c = WorldCenter();
    glm::vec3 worldAxis = glm::normalize(transform()->TransformDirection(localAxis));
    a = c - worldAxis * half;
    b = c + worldAxis * half;
}

namespace {
// Nearest t >= 0 at which the ray enters a sphere, or -1.
float RaySphere(const Ray& ray, const glm::vec3& c, float r) {
    // Expects a unit ray direction, which removes the leading factor of the quadratic. Only the
    // nearer root is used, so a start inside the sphere gives -1.
    glm::vec3 oc = ray.origin - c;
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0.0f) return -1.0f;
    float t = -b - std::sqrt(disc);
    return t >= 0.0f ? t : -1.0f;
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of zero length is treated as the point a.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}
} // namespace

// Takes the nearest entry into either end sphere or the side. For radius 0.5 and height 2, upright
// at the origin, a ray from x = -3 along +X meets the side at (6 - 1) / 2 = 2.5 and the spheres
// only at 3, so 2.5 wins.
std::optional<RaycastHit> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    glm::vec3 a, b;
    float r;
    Segment(a, b, r);
    if (DistanceToSegment(ray.origin, a, b) <= r) return std::nullopt; // starts inside
    float best = -1.0f;
    auto take = [&](float t) {
        if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
    };
    take(RaySphere(ray, a, r));
    take(RaySphere(ray, b, r));
    glm::vec3 ab = b - a;
    float len = glm::length(ab);
    if (len > 1e-6f) {
        // The side of the cylinder between the caps.
        glm::vec3 axis = ab / len;
        glm::vec3 oc = ray.origin - a;
        // Removing the parts along the axis reduces the side to a ray against a circle.
        glm::vec3 dp = ray.direction - axis * glm::dot(ray.direction, axis);
        glm::vec3 op = oc - axis * glm::dot(oc, axis);
        float qa = glm::dot(dp, dp), qb = 2.0f * glm::dot(dp, op), qc = glm::dot(op, op) - r * r;
        float disc = qb * qb - 4.0f * qa * qc;
        // When qa is near zero the ray runs along the axis and can only enter through a cap.
        if (qa > 1e-12f && disc >= 0.0f) {
            float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
            // The quadratic describes an endless cylinder, so hits beyond the segment's ends are
            // dropped; the spheres cover those.
            float along = glm::dot(oc + ray.direction * t, axis);
            if (along >= 0.0f && along <= len) take(t);
        }
    }
    if (best < 0.0f || best > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = const_cast<CapsuleCollider*>(this);
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    glm::vec3 abv = b - a;
    float l2 = glm::dot(abv, abv);
    // The normal points from the nearest segment point to the hit, which suits both caps and side.
    float s = l2 > 0.0f ? std::clamp(glm::dot(hit.point - a, abv) / l2, 0.0f, 1.0f) : 0.0f;
    hit.normal = glm::normalize(hit.point - (a + abv * s));
    return hit;
}

glm::vec3 CapsuleCollider::Support(const glm::vec3& dir) const {
    glm::vec3 a, b;
    float r;
    Segment(a, b, r);
    float len = glm::length(dir);
    // A zero direction has no farthest point, so +X stands in and the normalisation never divides
    // by zero.
    glm::vec3 n = len > 0.0f ? dir / len : glm::vec3(1, 0, 0);
    return (glm::dot(b - a, n) >= 0.0f ? b : a) + n * r;
}

} // namespace bm
