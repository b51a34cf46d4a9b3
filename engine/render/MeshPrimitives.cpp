// The built-in primitive meshes (Mesh::CreatePrimitive).

#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <array>

namespace bm {

namespace {

// Collects one primitive's geometry. v, n and uv stay the same length because vertices enter only
// through Add, and t holds indices that Add returned. Build moves the arrays out, so a builder
// serves for one mesh.
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Adds a triangle wound so that its front faces along its vertices' normals.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        // In this left-handed world the cross product points out of the side from which a, b, c
        // run clockwise, which is the front.
        glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Corners that coincide give a zero cross product and no triangle. The top pole of Rounded
        // needs this: its ring is a single point, so one of the two triangles in each cell there
        // has no area.
        if (glm::dot(face, face) == 0.0f) return;
        // The normals are summed because they may differ between corners on curved surfaces. For
        // Quad's first triangle the cross product is (0, 0, 1) against a sum of (0, 0, -3), so the
        // dot product is -3 and b and c are swapped.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must follow the outline of the quad, in either direction, since both triangles
    // share the diagonal from a to c.
    void QuadTris(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

void Cube(Builder& b) {
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
    for (const glm::vec3& nrm : normals) {
        // On the top and bottom faces the Y axis is parallel to the normal and the cross product
        // below would be zero, so Z takes its place.
        glm::vec3 up = std::abs(nrm.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 right = glm::cross(up, nrm); // seen from outside, +u runs to the right
        glm::vec3 c = nrm * 0.5f;
        // The face's corners are its centre plus or minus half of each axis: for the +X face, i0
        // is (0.5, -0.5, 0.5) and i2 is (0.5, 0.5, -0.5). No vertex is shared between faces, which
        // keeps the normals flat.
        uint32_t i0 = b.Add(c - right * 0.5f - up * 0.5f, nrm, {0, 0});
        uint32_t i1 = b.Add(c + right * 0.5f - up * 0.5f, nrm, {1, 0});
        uint32_t i2 = b.Add(c + right * 0.5f + up * 0.5f, nrm, {1, 1});
        uint32_t i3 = b.Add(c - right * 0.5f + up * 0.5f, nrm, {0, 1});
        b.QuadTris(i0, i1, i2, i3);
    }
}

void Plane(Builder& b) {
    const int cells = 10;
    // Ten cells need eleven vertices a side, so both loops include the end value and 121 vertices
    // are added, row by row in z.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({x - 5.0f, 0.0f, z - 5.0f}, {0, 1, 0}, {x / float(cells), z / float(cells)});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows are 11 vertices apart: cell z = 2, x = 3 starts at 25 and uses 25, 26, 37 and
            // 36.
            uint32_t i = static_cast<uint32_t>(z * (cells + 1) + x);
            b.QuadTris(i, i + 1, i + cells + 2, i + cells + 1);
        }
}

void Quad(Builder& b) {
    glm::vec3 n(0, 0, -1);
    uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.QuadTris(i0, i1, i2, i3);
}

// A latitude/longitude sphere of radius 0.5; rings above the equator are lifted by `stretch`,
// rings below lowered by it (0 gives a sphere, 0.5 a capsule of height 2).
void Rounded(Builder& b, float stretch) {
    const int segments = 24, rings = 16; // rings is even so the equator is a ring
    const float r = 0.5f;
    auto ring = [&](int ringIndex, float yOffset) {
        float phi = glm::pi<float>() * ringIndex / rings; // 0 at the top
        // The last vertex repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the closing segment. Each ring therefore has 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * s / segments;
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            float height = 2.0f * r + 2.0f * stretch;
            glm::vec3 p = n * r + glm::vec3(0, yOffset, 0);
            // v follows height, not angle: on the capsule (height 2) the lifted equator lies at y
            // = 0.5 and gets (0.5 + 1) / 2 = 0.75.
            b.Add(p, n, {s / float(segments), (p.y + height * 0.5f) / height});
        }
    };
    // The equator is added twice, lifted here and lowered by the next loop. The cells between the
    // two copies form the capsule's straight wall; on the sphere the copies coincide and Tri drops
    // those triangles.
    for (int i = 0; i <= rings / 2; ++i) ring(i, stretch);
    for (int i = rings / 2; i <= rings; ++i) ring(i, -stretch);
    const int rowCount = rings + 2, row = segments + 1;
    for (int k = 0; k + 1 < rowCount; ++k)
        for (int s = 0; s < segments; ++s) {
            // c is the vertex below a in the next ring, 25 further on.
            uint32_t a = static_cast<uint32_t>(k * row + s), c = a + static_cast<uint32_t>(row);
            b.QuadTris(a, a + 1, c + 1, c);
        }
}

void Cylinder(Builder& b) {
    const int segments = 24;
    // Side vertices come in pairs, top at 2 * s and bottom at 2 * s + 1, with the seam pair
    // repeated for u = 1.
    for (int s = 0; s <= segments; ++s) {
        float theta = glm::two_pi<float>() * s / segments;
        glm::vec3 n(std::cos(theta), 0, std::sin(theta));
        b.Add(n * 0.5f + glm::vec3(0, 1, 0), n, {s / float(segments), 1});
        b.Add(n * 0.5f + glm::vec3(0, -1, 0), n, {s / float(segments), 0});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t top = static_cast<uint32_t>(2 * s), bottom = top + 1;
        b.QuadTris(top, top + 2, bottom + 2, bottom);
    }
    // The caps get vertices of their own because their normals point along Y. y is both the cap's
    // height and its normal's direction, and Tri winds each cap to match.
    for (float y : {1.0f, -1.0f}) {
        glm::vec3 n(0, y, 0);
        uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * s / segments;
            b.Add({std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f}, n, {0.5f + std::cos(theta) * 0.5f, 0.5f + std::sin(theta) * 0.5f});
        }
        for (int s = 0; s < segments; ++s)
            b.Tri(centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s));
    }
}

} // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    Builder b;
    switch (type) {
    case PrimitiveType::Cube: Cube(b); break;
    case PrimitiveType::Plane: Plane(b); break;
    case PrimitiveType::Quad: Quad(b); break;
    case PrimitiveType::Cylinder: Cylinder(b); break;
    case PrimitiveType::Capsule: Rounded(b, 0.5f); break;
    case PrimitiveType::Sphere: Rounded(b, 0.0f); break;
    }
    return b.Build(PrimitiveName(type));
}

// Builds each mesh on first request and keeps it for the life of the program. The enum value is
// used directly as an index, so the array must have a slot for each enumerator.
const std::shared_ptr<Mesh>& Mesh::GetPrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> shared;
    auto& m = shared[static_cast<size_t>(type)];
    if (!m) m = CreatePrimitive(type);
    return m;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Sphere: return "Sphere";
    }
    return "?";
}

// Names must match exactly, including case; type is left untouched when none does.
bool Mesh::PrimitiveFromName(const std::string& name, PrimitiveType& type) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cylinder,
                            PrimitiveType::Capsule, PrimitiveType::Sphere})
        if (name == PrimitiveName(t)) {
            type = t;
            return true;
        }
    return false;
}

} // namespace bm
