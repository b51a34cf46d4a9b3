#pragma once
// Graphics: drawing without a camera — full-target passes (blits), copies between
// textures, clears, and meshes or textures drawn with an explicit matrix.
//
//   auto tmp = RenderTexture::GetTemporary(layer->width(), layer->height());
//   Graphics::Blit(layer.get(), tmp.get(), paint.get(), 0);      // one shader pass over the target
//   Graphics::CopyTexture(tmp.get(), layer.get());                 // and back
//   RenderTexture::ReleaseTemporary(tmp);
//
// A blit draws one rectangle covering the whole destination, with the source bound as
// "_MainTex" and texture coordinates running 0..1 over the destination; depth test,
// depth writes and culling are off, blending is the pass's own. The scissored form limits
// every written pixel to a rectangle, so a pass can touch only a brush-sized region of a
// large canvas. Blits leave their destination as the active render target.
// Main thread only; needs the renderer's GL context.

#include "engine/core/Color.h"
#include "engine/render/ScreenGrade.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

namespace bm {

class Material;
class Mesh;
class RenderTexture;

class Graphics {
public:
    // Draws `source` into `dest` (null: the screen) through `pass` of `material`; pass -1 draws
    // every pass in order. Without a material the source is copied. `source` may be null
    // (the material's own "_MainTex" is used). A source equal to the destination is refused.
    static void Blit(Texture* source, RenderTexture* dest, const Material* material = nullptr, int pass = -1);
    // The same, writing only pixels inside `scissor` (destination pixels).
    static void Blit(Texture* source, RenderTexture* dest, const Material* material, int pass, const RectInt& scissor);

    // Copies all pixels of `source` into `dest` (same size). Source: a render texture or a
    // Texture2D's GPU copy. False (logged) on a size or format mismatch.
    static bool CopyTexture(Texture* source, RenderTexture* dest);
    // Copies the region `src` of `source` to (dstX, dstY) of `dest`; the region must fit in both.
    static bool CopyTexture(Texture* source, const RectInt& src, RenderTexture* dest, int dstX, int dstY);

    // Clears the active render target (or the screen).
    static void Clear(bool clearDepth, bool clearColor, const Color& color);

    // The matrices DrawMeshNow uses (cameras set them while rendering).
    static void SetViewProjection(const glm::mat4& view, const glm::mat4& projection);
    // Draws `mesh` with `model` into the active target through one pass of `material`, with
    // the pass's render state. Fills the bm_* matrix uniforms; lighting from SetLighting.
    static void DrawMeshNow(Mesh& mesh, const glm::mat4& model, const Material& material, int pass);
    // Lighting values the lit shaders read (cameras set them from the scene).
    static void SetLighting(const glm::vec3& lightDirection, const glm::vec3& lightColor, const glm::vec3& ambient);
    // The colour grade for every draw until the scope ends: passes that call bm_Graded
    // (Include/Grade.glsl) draw their graded variant with it while it is on. Then the grade is
    // off again. Cameras hold one while they draw.
    class GradeScope {
    public:
        explicit GradeScope(const ScreenGrade& grade);
        ~GradeScope();
        GradeScope(const GradeScope&) = delete;
        GradeScope& operator=(const GradeScope&) = delete;
    };

    // Draws `texture` (null: white) into the pixel rectangle `rect` of the active target
    // (pixels, origin bottom-left) through `pass` of `material` (null: a plain copy,
    // alpha-blended). Texture coordinates run 0..1 over the rectangle.
    static void DrawTexture(const glm::vec4& rect, Texture* texture, const Material* material = nullptr, int pass = 0);

    // Limits every draw that follows to the pixel rectangle `rect` of the active target, until
    // ClearScissor.
    static void SetScissor(const RectInt& rect);
    static void ClearScissor();

    // Blocks until the GPU has carried out every command given so far (benchmarks, timing).
    static void Finish();

    // Frees the GPU objects Graphics keeps (renderer shut-down).
    static void ReleaseResources();
};

} // namespace bm
