#pragma once
// Mesh: triangles with positions, normals, texture coordinates and optional vertex colours,
// kept on the CPU and uploaded to the GPU when first drawn after a change.
//
// Winding: a triangle's front is the side from which its corners run clockwise (in this
// engine's left-handed world); RecalculateNormals and the primitives follow that rule.
//
// Primitives built in code (unit size, centred on the origin, like level-editor defaults):
//   Cube      1 x 1 x 1 box, 24 vertices (flat faces)
//   Plane     10 x 10 in X/Z facing +Y, 10 x 10 cells
//   Quad      1 x 1 in X/Y facing -Z (towards a camera looking along +Z)
//   Cylinder  radius 0.5, height 2 along Y, with caps
//   Capsule   radius 0.5, height 2 along Y
//   Sphere    radius 0.5
// Main thread only.

#include "engine/render/RenderFieldCodecs.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bm {

enum class PrimitiveType { Cube, Plane, Quad, Cylinder, Capsule, Sphere };

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    // Normals, UVs and colours must be empty or have one entry per vertex; triangles hold
    // three vertex indices each. A mesh that breaks these rules is not drawn (logged).
    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<uint32_t> t);
    // Makes the mesh hold copies of all five arrays, in the storage it has (no allocation once
    // it has grown). Arrays equal to what the mesh holds leave it as it is, so a mesh refilled
    // with the same data every frame is uploaded once.
    void Assign(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uv,
                std::span<const Color> colors, std::span<const uint32_t> triangles);
    void Clear();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    Bounds bounds() const;
    bool IsValid() const;
    // True when every triangle's three corners share one normal (flat faces: a lit surface is
    // one colour per face). Worked out again after a change.
    bool IsFaceted() const;

    // A new mesh of that primitive.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // The shared mesh of that primitive (do not modify it).
    static const std::shared_ptr<Mesh>& GetPrimitive(PrimitiveType type);
    // "Cube", "Plane", "Quad", "Cylinder", "Capsule", "Sphere"; false if unknown.
    static bool PrimitiveFromName(const std::string& name, PrimitiveType& type);
    static const char* PrimitiveName(PrimitiveType type);

    // Uploads if needed and draws the triangles with the current program. False if invalid.
    bool Draw();
    // Frees the GPU buffers (re-uploaded on the next draw).
    void ReleaseGpu();

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    bool dirty_ = true;
    mutable bool facetedStale_ = true;
    mutable bool faceted_ = false;
    bool reportedInvalid_ = false;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned generation_ = 0;
    int uploadedIndices_ = 0;
};

} // namespace bm
