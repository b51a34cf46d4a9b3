/*
 * Draws the UI through one renderer overlay. A single State holds the material, atlas textures,
 * mesh pool and scratch buffers. DrawAll updates the canvases, takes the roots in draw order and
 * gives each to DrawCanvas, which turns a graphic's mesh into world-space vertices and draws it at
 * once. Atlas textures are brought up to date on the way, when a text is met. EnsureInstalled sets
 * this up and its shutdown hook resets the State.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace bm {

namespace {

struct State {
    bool installed = false;
    Renderer::OverlayId overlay = 0;
    std::shared_ptr<Material> material;
    // Set before the first attempt, so a material that cannot be created is not asked for again
    // each frame; DrawAll then draws nothing.
    bool materialTried = false;
    // One texture per glyph atlas page, with the page version it holds.
    std::vector<std::shared_ptr<Texture2D>> atlasPages;
    std::vector<uint64_t> atlasVersions;
    uint64_t atlasGeneration = 0;
    std::vector<Color32> atlasScratch;
    std::vector<std::unique_ptr<Mesh>> meshes; // one per graphic drawn, reused from frame to frame
    // Reused for every graphic, so a frame whose UI did not change allocates nothing.
    UIMesh scratch;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};

State& S() {
    static State s;
    return s;
}

// Uploads the atlas pages that changed since the last draw.
void UpdateAtlasTextures() {
    State& s = S();
    GlyphAtlas& atlas = Font::Atlas();
    if (s.atlasGeneration != atlas.generation()) {
        // Cleared: page versions start again, so nothing uploaded before can be trusted.
        s.atlasGeneration = atlas.generation();
        std::fill(s.atlasVersions.begin(), s.atlasVersions.end(), uint64_t{0});
    }
    // Pages are only ever appended, so a page number indexes both atlasPages and atlasVersions. A
    // new page starts at version 0 and is filled below once the atlas reports another version.
    while (static_cast<int>(s.atlasPages.size()) < atlas.pageCount()) {
        auto page = std::make_shared<Texture2D>(atlas.width(), atlas.height());
        page->SetWrapMode(TextureWrapMode::Clamp);
        page->SetFilterMode(FilterMode::Bilinear);
        s.atlasPages.push_back(std::move(page));
        s.atlasVersions.push_back(0);
    }
    for (int p = 0; p < atlas.pageCount(); ++p) {
        if (s.atlasVersions[static_cast<size_t>(p)] == atlas.pageVersion(p)) continue;
        // Atlas row y goes to texture row y, so v = row / height in both.
        const std::vector<uint8_t>& coverage = atlas.pixels(p);
        s.atlasScratch.resize(coverage.size());
        // One coverage byte becomes an opaque grey pixel: 128 gives {128, 128, 128, 255}.
        for (size_t i = 0; i < coverage.size(); ++i) s.atlasScratch[i] = {coverage[i], coverage[i], coverage[i], 255};
        s.atlasPages[static_cast<size_t>(p)]->SetPixels32(s.atlasScratch);
        s.atlasPages[static_cast<size_t>(p)]->Apply();
        s.atlasVersions[static_cast<size_t>(p)] = atlas.pageVersion(p);
    }
}

// The texture a graphic samples and the shader pass to use.
std::shared_ptr<Texture> TextureOf(Graphic* g, int& pass) {
    // Pass 1 marks a text. Its texture stays null because DrawCanvas binds the atlas page of each
    // run instead. An Image without a sprite texture, or a RawImage without a texture, falls
    // through to the white one.
    pass = 0;
    if (dynamic_cast<Text*>(g)) {
        pass = 1;
        return nullptr;
    }
    if (auto* image = dynamic_cast<Image*>(g))
        if (const auto& sprite = image->activeSprite(); sprite && sprite->texture) return sprite->texture;
    if (auto* raw = dynamic_cast<RawImage*>(g))
        if (raw->texture) return raw->texture;
    return Texture2D::whiteTexture();
}

// `meshIndex` runs on across the canvases of one DrawAll, so each draw of a frame gets its own
// mesh and none is overwritten by a later graphic.
void DrawCanvas(Canvas* canvas, size_t& meshIndex) {
    State& s = S();
    glm::vec2 screen = Canvas::ScreenSize();
    bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
    if (!overlay && !canvas->projection) return;
    // In overlay mode one unit is one pixel with the origin at the lower left: on a 1920 x 1080
    // screen the point (1920, 1080) lands in the top right corner.
    glm::mat4 projection = overlay ? glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1000.0f, 1000.0f) : canvas->projection->viewProjection;
    Graphics::SetViewProjection(glm::mat4(1.0f), projection);

    canvas->GraphicsInDrawOrder(s.graphics);
    for (Graphic* g : s.graphics) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // The mesh is built before the atlas upload below, so glyphs that enter the atlas during
        // the build are in the texture when the text is drawn.
        g->PopulateMesh(s.scratch);
        if (s.scratch.indices.empty()) continue;
        int pass = 0;
        std::shared_ptr<Texture> tex = TextureOf(g, pass);
        if (pass == 1) UpdateAtlasTextures();

        std::optional<Rect> clip = overlay ? RectMask::ScreenClipRect(g->gameObject()) : std::nullopt;
        if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) continue;
        if (clip)
            Graphics::SetScissor({static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                                  static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))});
        glm::mat4 toWorld = rt->LocalToWorldMatrix();
        // A text draws once per atlas page it uses; any other graphic once.
        size_t runs = pass == 1 ? s.scratch.atlasRuns.size() : 1;
        // Each run takes what lies between the previous run's end and its own. With runs ending at
        // vertex 8, index 12 and at vertex 12, index 18, the second takes vertices 8 to 11 and
        // indices 12 to 17.
        size_t vertexStart = 0, indexStart = 0;
        for (size_t run = 0; run < runs; ++run) {
            size_t vertexEnd = pass == 1 ? s.scratch.atlasRuns[run].vertexEnd : s.scratch.vertices.size();
            size_t indexEnd = pass == 1 ? s.scratch.atlasRuns[run].indexEnd : s.scratch.indices.size();
            s.positions.clear();
            s.uvs.clear();
            s.colors.clear();
            s.indices.clear();
            for (size_t v = vertexStart; v < vertexEnd; ++v) {
                const UIVertex& vertex = s.scratch.vertices[v];
                // Vertices are brought into world space here, which is why the draw below passes
                // an identity matrix.
                s.positions.push_back(glm::vec3(toWorld * glm::vec4(vertex.position, 0.0f, 1.0f)));
                s.uvs.push_back(vertex.uv);
                s.colors.push_back(vertex.color);
            }
            // The run's vertices were copied to the front of the buffer, so its indices move down
            // by the same amount: index 9 of a run that starts at vertex 8 becomes 1.
            for (size_t i = indexStart; i < indexEnd; ++i) s.indices.push_back(s.scratch.indices[i] - static_cast<uint32_t>(vertexStart));
            vertexStart = vertexEnd;
            indexStart = indexEnd;
            if (meshIndex >= s.meshes.size()) s.meshes.push_back(std::make_unique<Mesh>());
            Mesh& mesh = *s.meshes[meshIndex++];
            mesh.Assign(s.positions, {}, s.uvs, s.colors, s.indices);
            s.material->SetMainTexture(pass == 1 ? s.atlasPages[static_cast<size_t>(s.scratch.atlasRuns[run].page)] : tex);
            Graphics::DrawMeshNow(mesh, glm::mat4(1.0f), *s.material, pass);
        }
        // Without this the next graphic, which may have no mask, would be cut to this one's
        // rectangle.
        if (clip) Graphics::ClearScissor();
    }
}

} // namespace

void UIRenderer::DrawAll() {
    State& s = S();
    if (!s.material && !s.materialTried) {
        s.materialTried = true;
        s.material = Material::Create("UI/Default");
    }
    if (!s.material) return;
    Canvas::UpdateCanvases();
    size_t meshIndex = 0;
    Canvas::RootCanvasesInDrawOrder(s.canvases);
    for (Canvas* c : s.canvases) DrawCanvas(c, meshIndex);
}

void UIRenderer::EnsureInstalled() {
    State& s = S();
    // While the renderer is not up `installed` stays false, so a later call can still install the
    // overlay.
    if (s.installed || !Renderer::IsInitialized()) return;
    s.installed = true;
    s.overlay = Renderer::AddOverlay(100, [] { UIRenderer::DrawAll(); });
    FrameHooks::AddShutdownHook([] {
        State& st = S();
        if (Renderer::IsInitialized()) Renderer::RemoveOverlay(st.overlay);
        // Releases the material, textures and meshes and clears `installed`, so a later
        // EnsureInstalled starts afresh.
        st = State();
    });
}

} // namespace bm
