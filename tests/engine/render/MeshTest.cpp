/*
 * Checks meshes on geometry small enough to work out by hand: the built-in primitives, normals
 * derived from winding, the rules that make a mesh valid, and the lookup of primitives by name.
 * The tests do not depend on each other; they build their own meshes, apart from the shared
 * primitives that GetPrimitive hands out. The one test that draws asks for a render context just
 * before it does.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <utility>

namespace bm::test {

TEST(MeshTest, PrimitivesAreConsistentWithOutwardFrontsAndTheirNominalSize) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},      {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true},   {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Plane, {10, 0, 10}, false},  {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Mesh::PrimitiveName(c.type));
        auto m = Mesh::CreatePrimitive(c.type);
        ASSERT_TRUE(m->IsValid());
        EXPECT_EQ(m->normals().size(), m->vertices().size());
        EXPECT_EQ(m->uv().size(), m->vertices().size());
        EXPECT_GT(m->triangles().size(), 0u);
        glm::vec3 size = m->bounds().size();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 1e-4f);
        for (const glm::vec2& uv : m->uv()) {
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
        // Every triangle's front (clockwise corners, left-handed) faces away from the centre,
        // or along +Y for the plane and -Z for the quad.
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            glm::vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            // With this winding the cross product points out of the front: corners (0,0,0),
            // (0,1,0), (1,0,0) give (0,0,-1).
            glm::vec3 front = glm::cross(b - a, d - a);
            // A closed primitive surrounds the origin, so a triangle's centroid, read as a vector
            // from the origin, serves as its outward direction.
            glm::vec3 out = c.closed ? (a + b + d) / 3.0f : (c.type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1));
            // The comparison is strict, so a triangle without area fails too: its cross product is
            // zero.
            ASSERT_GT(glm::dot(front, out), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshTest, RecalculatedNormalsFollowTheWindingAndBadMeshesAreRefused) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});
    m.RecalculateNormals();
    EXPECT_EQ(m.normals()[0], glm::vec3(0, 0, -1)); // clockwise seen from -Z: faces a camera looking along +Z

    // Index 7 points past the three vertices.
    m.SetTriangles({0, 1, 7});
    EXPECT_FALSE(m.IsValid());
    m.SetTriangles({0, 1, 2});
    // One UV for three vertices: the counts have to match.
    m.SetUVs({{0, 0}});
    EXPECT_FALSE(m.IsValid());
    EnsureRenderContext();
    LogCapture log;
    EXPECT_FALSE(m.Draw());
    EXPECT_FALSE(m.Draw());
    EXPECT_EQ(log.Count(LogLevel::Error), 1); // reported once, not every frame
}

// Faceted meshes (one normal per triangle) may be lit once per vertex; a smooth one must not.
TEST(MeshTest, FlatFacedPrimitivesAreFacetedAndAChangeIsNoticed) {
    for (auto [type, faceted] : {std::pair{PrimitiveType::Cube, true}, {PrimitiveType::Plane, true}, {PrimitiveType::Quad, true},
                                 {PrimitiveType::Sphere, false}, {PrimitiveType::Capsule, false}, {PrimitiveType::Cylinder, false}}) {
        SCOPED_TRACE(Mesh::PrimitiveName(type));
        EXPECT_EQ(Mesh::GetPrimitive(type)->IsFaceted(), faceted);
    }
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0.5f}});
    m.SetTriangles({0, 1, 2, 2, 1, 3});
    // The two faces are not coplanar, yet equal normals at all corners count as faceted: the
    // answer comes from the stored normals, not from the geometry.
    m.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    EXPECT_TRUE(m.IsFaceted());
    // The second face's normal runs along (0.5, 0.5, -1), the first one's along (0, 0, -1).
    // Vertices 1 and 2 belong to both faces, so the corners of a face no longer agree, and the
    // answer given before must not be reused.
    m.RecalculateNormals(); // smooth across the shared edge of two faces that differ
    EXPECT_FALSE(m.IsFaceted());
}

TEST(MeshTest, PrimitiveNamesRoundTrip) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cylinder,
                            PrimitiveType::Capsule, PrimitiveType::Sphere}) {
        PrimitiveType back;
        ASSERT_TRUE(Mesh::PrimitiveFromName(Mesh::PrimitiveName(t), back));
        EXPECT_EQ(back, t);
    }
    PrimitiveType unused;
    EXPECT_FALSE(Mesh::PrimitiveFromName("Teapot", unused));
}

} // namespace bm::test
