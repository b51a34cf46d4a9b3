/*
 * Turns quads and boxes into loose triangles, with AddTriangle as the one place that shapes pass
 * through on their way into the arrays. Vertices are not shared between triangles, and each call
 * adds three indices and one area, the ratio NavMesh::Build checks. AddQuad and AddBox fix the
 * winding after transforming, since a mirroring matrix would otherwise flip the normals.
 */
#include "engine/nav/NavGeometry.h"

#include <array>
#include <utility>

namespace bm {

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(static_cast<uint8_t>(area));
}

void NavGeometry::AddQuad(const glm::mat4& m, const glm::vec2& size, int area) {
    glm::vec2 h = size * 0.5f;
    auto p = [&](float x, float z) { return glm::vec3(m * glm::vec4(x, 0.0f, z, 1.0f)); };
    glm::vec3 a = p(-h.x, -h.y), b = p(h.x, -h.y), c = p(h.x, h.y), d = p(-h.x, h.y);
    // A negative y means the normal points down. An untransformed 2 by 2 quad gives 0 * 2 - 2 * 2
    // = -4, so b and d trade places, which reverses the winding but keeps the a-c diagonal.
    if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, d);
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavGeometry::AddBox(const glm::mat4& m, const glm::vec3& size, int area) {
    glm::vec3 h = size * 0.5f;
    std::array<glm::vec3, 8> c;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z side: corner 5 is (+x, -y, +z).
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = glm::vec3(m * glm::vec4(local, 1.0f));
    }
    glm::vec3 centre(m * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        glm::vec3 a = c[f[0]], b = c[f[1]], cc = c[f[2]], d = c[f[3]];
        glm::vec3 faceCentre = (a + b + cc + d) * 0.25f;
        if (glm::dot(glm::cross(b - a, cc - a), faceCentre - centre) < 0.0f) std::swap(b, d);
        AddTriangle(a, b, cc, area);
        AddTriangle(a, cc, d, area);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    // Taken before the insert, so the appended indices land on the appended vertices.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

bool NavGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) return false;
    min = max = vertices.front();
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

} // namespace bm
