/*
 * Answers two geometric queries for a box under any object transform: where a ray enters it, and
 * which corner lies farthest in a direction. Both work in local space, where the box is
 * axis-aligned, and convert the result back to world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(BoxCollider, Collider) { t.Field("size", &BoxCollider::size); }

// Clips the ray against the three pairs of faces; tmin is the latest entry and tmax the earliest
// exit. For a unit box at the origin and a ray from x = -2 along +X, the X faces give 1.5 and 2.5,
// so the hit is at distance 1.5 with normal -X.
std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    glm::mat4 m = transform()->LocalToWorldMatrix();
    glm::mat4 inv = glm::inverse(m);
    // The affine map keeps the ray parameter, so local t is the world distance.
    glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
    glm::vec3 h = glm::abs(size) * 0.5f;
    glm::vec3 lo = center - h, hi = center + h;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it misses if it runs outside them,
        // otherwise this axis sets no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        // The ray enters through the low face, with a negative normal, unless the swap shows it
        // comes from the high side.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // A negative tmin means the ray starts inside the box or beyond it; neither counts as a hit.
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return std::nullopt;
    glm::vec3 localNormal(0.0f);
    localNormal[axis] = sign;
    RaycastHit hit;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    // Normals need the inverse transpose to stay perpendicular to the face under uneven scale.
    hit.normal = glm::normalize(glm::vec3(glm::transpose(inv) * glm::vec4(localNormal, 0.0f)));
    return hit;
}

glm::vec3 BoxCollider::Support(const glm::vec3& direction) const {
    glm::mat4 m = transform()->LocalToWorldMatrix();
    // The transpose carries the direction into local space so that dot products with local points
    // rank the corners as in world space, even with scale. The signs then pick the corner.
    glm::vec3 local = glm::transpose(glm::mat3(m)) * direction;
    glm::vec3 h = glm::abs(size) * 0.5f;
    glm::vec3 p = center + glm::vec3(local.x >= 0 ? h.x : -h.x, local.y >= 0 ? h.y : -h.y, local.z >= 0 ? h.z : -h.z);
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

} // namespace bm
