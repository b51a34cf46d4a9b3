#pragma once
// UIMesh: the triangles one UI graphic draws, in the graphic's local coordinates.

#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bm {

struct UIVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = Color::White();
};

// A run of a mesh's triangles that samples one page of the glyph atlas. A text's quads are
// grouped by page; runs follow each other, each ending where the next begins.
struct UIAtlasRun {
    int page = 0;
    size_t vertexEnd = 0, indexEnd = 0;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices; // triangles, three per face
    std::vector<UIAtlasRun> atlasRuns; // text only: its triangles by atlas page

    void Clear() {
        vertices.clear();
        indices.clear();
        atlasRuns.clear();
    }
    // Ends the run of atlas page `page` at the mesh's current end (nothing if it is empty).
    void EndAtlasRun(int page) {
        size_t start = atlasRuns.empty() ? 0 : atlasRuns.back().indexEnd;
        if (indices.size() > start) atlasRuns.push_back({page, vertices.size(), indices.size()});
    }
    // Adds a quad: corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {ll, ul, ur, lr});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
};

} // namespace bm
