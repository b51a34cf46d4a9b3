#pragma once
// NavGeometry: the triangle soup a navigation mesh is built from, in world space, with
// one area index (NavAreas) per triangle. Walkable areas become floor where the slope
// allows; triangles of blocking areas ("Not Walkable") only take space away.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bm {

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;     // three per triangle; the face normal cross(b - a, c - a) points out of the solid
    std::vector<uint8_t> areas;   // one per triangle

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
    // A rectangle of size.x by size.y in the local XZ plane of `localToWorld`, centred on its
    // origin, facing up in world space whichever way the transform turns it.
    void AddQuad(const glm::mat4& localToWorld, const glm::vec2& size, int area);
    // A box of `size` centred on the origin of `localToWorld`.
    void AddBox(const glm::mat4& localToWorld, const glm::vec3& size, int area);
    void Append(const NavGeometry& other);

    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool Empty() const { return areas.empty(); }
    // Bounds of all vertices; false when empty.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;
};

} // namespace bm
