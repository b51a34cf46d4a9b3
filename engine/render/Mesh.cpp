/*
 * Holds a mesh's arrays in CPU memory and mirrors them to a vertex array, a vertex buffer and an
 * index buffer only when drawn. Every change of the arrays sets two flags: one makes the next Draw
 * check and upload the whole mesh again, the other makes IsFaceted recompute its cached answer.
 * The GL names count only in the context generation that made them, and the CPU arrays are enough
 * to build them anew.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"

#include <algorithm>
#include <cstddef>

namespace bm {

namespace {

// Copies `from` into `to` unless they are equal already; true if it copied.
template <typename T> bool MeshAssignIfChanged(std::vector<T>& to, std::span<const T> from) {
    if (std::equal(to.begin(), to.end(), from.begin(), from.end())) return false;
    to.assign(from.begin(), from.end());
    return true;
}

// The interleaved vertex data of an upload, reused by every mesh (main thread only).
std::vector<float>& MeshUploadBuffer() {
    // The vector keeps its capacity between uploads, so it grows to the largest mesh and then
    // stops allocating.
    static std::vector<float> data;
    return data;
}

} // namespace

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::SetVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v); dirty_ = facetedStale_ = true; }
void Mesh::SetNormals(std::vector<glm::vec3> n) { normals_ = std::move(n); dirty_ = facetedStale_ = true; }
void Mesh::SetUVs(std::vector<glm::vec2> uv) { uv_ = std::move(uv); dirty_ = facetedStale_ = true; }
void Mesh::SetColors(std::vector<Color> c) { colors_ = std::move(c); dirty_ = facetedStale_ = true; }
void Mesh::SetTriangles(std::vector<uint32_t> t) { triangles_ = std::move(t); dirty_ = facetedStale_ = true; }

void Mesh::Assign(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uv,
                  std::span<const Color> colors, std::span<const uint32_t> triangles) {
    bool changed = MeshAssignIfChanged(vertices_, vertices);
    // The non-short-circuit |= makes every array get compared and copied, even after an earlier
    // one has changed. When all are equal, the GPU copy stays in use.
    changed |= MeshAssignIfChanged(normals_, normals);
    changed |= MeshAssignIfChanged(uv_, uv);
    changed |= MeshAssignIfChanged(colors_, colors);
    changed |= MeshAssignIfChanged(triangles_, triangles);
    if (changed) dirty_ = facetedStale_ = true;
}

// True when the three corners of each triangle have exactly equal normals, so nothing varies
// across a face. A mesh without normals also counts, as Draw gives all its vertices the same one.
// An index past the normals makes the answer false instead of reading out of range.
bool Mesh::IsFaceted() const {
    if (facetedStale_) {
        faceted_ = true;
        if (!normals_.empty())
            for (size_t i = 0; faceted_ && i + 2 < triangles_.size(); i += 3) {
                uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
                faceted_ = a < normals_.size() && b < normals_.size() && c < normals_.size() && normals_[a] == normals_[b] &&
                           normals_[a] == normals_[c];
            }
        facetedStale_ = false;
    }
    return faceted_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    dirty_ = facetedStale_ = true;
}

// The cross products are summed unnormalised, and their length is twice the triangle's area, so
// larger faces weigh more at a shared vertex. For (0,0,0), (0,1,0), (1,0,0) the sum is (0,0,-1).
// Triangles with an index out of range are skipped.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise front in a left-handed world: (b - a) x (c - a) points out of the front.
        glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (glm::vec3& v : n) {
        float len = glm::length(v);
        // Unused vertices and those whose faces cancel out or have no area would divide by zero;
        // they get an upward normal.
        v = len > 0.0f ? v / len : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(n));
}

// Counts every vertex, whether or not a triangle uses it; an empty mesh gives a default Bounds.
Bounds Mesh::bounds() const {
    if (vertices_.empty()) return {};
    Bounds b{vertices_[0], vertices_[0]};
    for (const glm::vec3& v : vertices_) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

// Normals, uvs and colours may each be absent, but if present need one entry per vertex. Draw
// relies on this when it indexes them by vertex, and on the index check to keep the GPU inside the
// buffer.
bool Mesh::IsValid() const {
    size_t n = vertices_.size();
    if ((!normals_.empty() && normals_.size() != n) || (!uv_.empty() && uv_.size() != n) ||
        (!colors_.empty() && colors_.size() != n) || triangles_.size() % 3 != 0)
        return false;
    for (uint32_t i : triangles_)
        if (i >= n) return false;
    return true;
}

bool Mesh::Draw() {
    // The old names are dropped without being deleted, since in the new context the same numbers
    // may belong to other objects.
    if (vao_ && generation_ != gl::ContextGeneration()) {
        vao_ = vbo_ = ibo_ = 0; // made by a context that is gone
        dirty_ = facetedStale_ = true;
    }
    if (dirty_) {
        if (!IsValid()) {
            // The mesh stays dirty, so each draw checks it again and fails, but the message comes
            // once until an upload succeeds.
            if (reportedInvalid_) return false;
            reportedInvalid_ = true;
            Log::Error("Mesh \"{}\" is inconsistent ({} vertices, {} normals, {} uvs, {} colours, {} indices) and is not drawn",
                       name, vertices_.size(), normals_.size(), uv_.size(), colors_.size(), triangles_.size());
            return false;
        }
        // Interleaved: position 3, normal 3, uv 2, colour 4.
        constexpr size_t stride = 12;
        std::vector<float>& data = MeshUploadBuffer();
        data.resize(vertices_.size() * stride);
        for (size_t i = 0; i < vertices_.size(); ++i) {
            float* p = &data[i * stride];
            glm::vec3 n = normals_.empty() ? glm::vec3(0, 0, -1) : normals_[i];
            glm::vec2 t = uv_.empty() ? glm::vec2(0) : uv_[i];
            Color c = colors_.empty() ? Color::White() : colors_[i];
            float v[stride] = {vertices_[i].x, vertices_[i].y, vertices_[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
            std::copy(v, v + stride, p);
        }
        if (!vao_) {
            generation_ = gl::ContextGeneration();
            glGenVertexArrays(1, &vao_);
            glGenBuffers(1, &vbo_);
            glGenBuffers(1, &ibo_);
        }
        // The vertex array must be bound first: it records the index buffer binding and the
        // attribute layout set below, so later draws need only bind it.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint32_t)), triangles_.data(),
                     GL_STATIC_DRAW);
        const GLsizei bytes = stride * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        // Attributes 0 to 3 start at floats 0, 3, 6 and 8, which is bytes 0, 12, 24 and 32 of a
        // 48-byte vertex. This must match the order in which the floats were written above.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        uploadedIndices_ = static_cast<int>(triangles_.size());
        dirty_ = false;
        reportedInvalid_ = false;
    }
    // A mesh without triangles is a success with nothing to draw.
    if (uploadedIndices_ == 0) return true;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, uploadedIndices_, GL_UNSIGNED_INT, nullptr);
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    glBindVertexArray(0);
    return gl::CheckError("Mesh::Draw");
}

void Mesh::ReleaseGpu() {
    // Names from an earlier context are only forgotten, because deleting them could hit objects of
    // the current one. The arrays stay, so a later Draw uploads them again.
    if (vao_ && generation_ == gl::ContextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    dirty_ = facetedStale_ = true;
}

} // namespace bm
