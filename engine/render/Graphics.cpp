/*
 * Draws full-target passes, rectangles and single meshes, and copies and clears textures, directly
 * on GL ES. A draw asks the material for a pass, applies that pass's render state, fills the bm_
 * uniforms and then draws the mesh or the shared quad. Matrices, lighting and grade are kept in
 * one static State: callers set them beforehand and later draws read them, so the order of calls
 * matters. The quad, the copy material and the read framebuffer are made on first use and kept
 * until ReleaseResources.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace bm {

namespace {

struct State {
    std::shared_ptr<Mesh> unitQuad;
    std::shared_ptr<Material> copyMaterial;
    bool copyMaterialTried = false;
    // Made by BindReadSource for reading textures that are not render textures.
    unsigned readFbo = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 lightDirection{0, 0, 1};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.0f};
    bool gradeOn = false;
    glm::vec4 grade[ScreenGrade::PackedSize]{}; // bm_Grade, see Include/Grade.glsl
};

State& S() {
    static State s;
    return s;
}

// Stores the flag that lets ApplyPass pick the graded variant together with the packed values
// SetBuiltins uploads, so the two change as one.
void StoreGrade(const ScreenGrade& g) {
    State& s = S();
    s.gradeOn = g.enabled;
    g.Pack(s.grade);
}

// Positions equal texture coordinates, so a model matrix can stretch the quad over any rectangle
// while the coordinates still run 0..1. The triangles are listed counter-clockwise although
// ApplyState takes clockwise as front; flat draws turn culling off, so this does not matter.
Mesh& UnitQuad() {
    State& s = S();
    if (!s.unitQuad) {
        s.unitQuad = std::make_shared<Mesh>();
        s.unitQuad->name = "Graphics unit quad";
        s.unitQuad->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        s.unitQuad->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        s.unitQuad->SetTriangles({0, 1, 2, 0, 2, 3});
    }
    return *s.unitQuad;
}

// "Hidden/BlitCopy": pass 0 copies, pass 1 draws with alpha blending.
const Material* CopyMaterial() {
    State& s = S();
    // Marked before the lookup, so a missing shader is searched for once and not at every draw.
    // Blits and rectangles without a material then draw nothing until ReleaseResources clears the
    // flag.
    if (!s.copyMaterialTried) {
        s.copyMaterialTried = true;
        if (auto shader = Shader::Find("Hidden/BlitCopy")) s.copyMaterial = std::make_shared<Material>(shader);
    }
    return s.copyMaterial.get();
}

GLenum ToGL(BlendFactor f) {
    switch (f) {
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    }
    // Reached only by a value outside the enumerators above.
    return GL_ONE;
}

GLenum ToGL(CompareFunction f) {
    switch (f) {
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// GL state persists between draws, so both outcomes of each setting are written out and nothing is
// inherited from the previous pass. With `flat` the pass's zTest, zWrite and cull are ignored and
// only its blending counts.
void ApplyState(const PassState& st, bool flat) {
    if (st.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(ToGL(st.srcFactor), ToGL(st.dstFactor));
    } else {
        glDisable(GL_BLEND);
    }
    if (flat) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(ToGL(st.zTest));
    glDepthMask(st.zWrite ? GL_TRUE : GL_FALSE);
    // Clockwise triangles are the front faces here, the opposite of GL's default.
    glFrontFace(GL_CW);
    if (st.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(st.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Walks the uniforms the pass really has, so values it does not use are neither computed nor
// uploaded. glUniform calls act on the current program, so ApplyPass has to come first.
void SetBuiltins(const ShaderPass& pass, const glm::mat4& model, const glm::mat4& view, const glm::mat4& proj) {
    const State& s = S();
    for (const ShaderUniform& u : pass.uniforms) {
        if (u.name.rfind("bm_", 0) != 0) continue;
        if (u.name == "bm_MatrixMVP") glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(proj * view * model));
        else if (u.name == "bm_ObjectToWorld") glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
        else if (u.name == "bm_MatrixVP") glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(proj * view));
        else if (u.name == "bm_NormalMatrix") {
            // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled
            // by (2, 1, 1) scales normals by (0.5, 1, 1).
            glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(n));
        } else if (u.name == "bm_WorldSpaceCameraPos") {
            // The last column of the inverse view matrix is the camera's position. Flat draws pass
            // an identity view, which gives the origin.
            glm::vec3 cam = glm::vec3(glm::inverse(view)[3]);
            glUniform3fv(u.location, 1, glm::value_ptr(cam));
        } else if (u.name == "bm_LightDirection") glUniform3fv(u.location, 1, glm::value_ptr(s.lightDirection));
        else if (u.name == "bm_LightColor") glUniform3fv(u.location, 1, glm::value_ptr(s.lightColor));
        else if (u.name == "bm_AmbientColor") glUniform3fv(u.location, 1, glm::value_ptr(s.ambient));
        else if (u.name == "bm_Grade") glUniform4fv(u.location, ScreenGrade::PackedSize, glm::value_ptr(s.grade[0]));
    }
}

// Expects the target to be bound already and uses only its size, for the viewport. A negative
// `pass` runs them all, 0 to 2 for a material with three; a pass that cannot be applied ends the
// loop, leaving the later ones undrawn.
void DrawFlat(Texture* source, gl::TargetInfo target, const Material& material, int pass, const glm::mat4& model,
              const glm::mat4& proj) {
    glViewport(0, 0, target.width, target.height);
    int first = pass < 0 ? 0 : pass;
    int last = pass < 0 ? material.passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        const ShaderPass* sp = material.ApplyPass(p, source, S().gradeOn);
        if (!sp) return;
        ApplyState(sp->state, true);
        SetBuiltins(*sp, model, glm::mat4(1.0f), proj);
        UnitQuad().Draw();
    }
}

// Any render texture format other than ARGB32 counts as float; other textures count as 8-bit.
bool IsFloatTexture(Texture* t) {
    auto* rt = dynamic_cast<RenderTexture*>(t);
    return rt && rt->format() != RenderTextureFormat::ARGB32;
}

// Binds `source` as the read framebuffer; false if it has nothing to read.
bool BindReadSource(Texture* source) {
    if (auto* rt = dynamic_cast<RenderTexture*>(source)) {
        unsigned fbo = rt->Framebuffer();
        if (!fbo) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        return true;
    }
    unsigned handle = source->BindableHandle();
    if (!handle) return false;
    State& s = S();
    if (!s.readFbo) glGenFramebuffers(1, &s.readFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.readFbo);
    // One framebuffer serves all such textures: each call replaces the attachment of the call
    // before.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
    return glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

} // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest, const Material* material, int pass) {
    // Null is tested first because both may be null: the material's own texture drawn to the
    // screen.
    if (source && source == dest) {
        Log::Error("Graphics::Blit: source and destination are the same render texture");
        return;
    }
    const Material* m = material ? material : CopyMaterial();
    if (!m) return;
    gl::TargetInfo target = gl::BindTarget(dest);
    if (!target.valid) {
        Log::Error("Graphics::Blit: the destination cannot be drawn into");
        return;
    }
    RenderTexture::SetActive(dest);
    // The projection maps 0..1 to the whole of clip space, so the unit quad covers the target
    // without a model matrix. The copy material uses pass 0, whatever `pass` says.
    DrawFlat(source, target, *m, material ? pass : 0, glm::mat4(1.0f), glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f));
}

void Graphics::Blit(Texture* source, RenderTexture* dest, const Material* material, int pass, const RectInt& scissor) {
    SetScissor(scissor);
    Blit(source, dest, material, pass);
    // Turns the test off altogether; a scissor the caller had set before is not restored.
    ClearScissor();
}

void Graphics::SetScissor(const RectInt& rect) {
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes and would keep the old rectangle; a size of 0 lets no pixel
    // through.
    glScissor(rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0));
}

void Graphics::ClearScissor() { glDisable(GL_SCISSOR_TEST); }

bool Graphics::CopyTexture(Texture* source, RenderTexture* dest) {
    if (!source || !dest) {
        Log::Error("Graphics::CopyTexture: missing source or destination");
        return false;
    }
    if (source->width() != dest->width() || source->height() != dest->height()) {
        Log::Error("Graphics::CopyTexture: sizes differ ({} x {} to {} x {})", source->width(), source->height(), dest->width(),
                   dest->height());
        return false;
    }
    return CopyTexture(source, {0, 0, source->width(), source->height()}, dest, 0, 0);
}

bool Graphics::CopyTexture(Texture* source, const RectInt& src, RenderTexture* dest, int dstX, int dstY) {
    if (!source || !dest || source == dest) {
        Log::Error("Graphics::CopyTexture: needs two different textures");
        return false;
    }
    // The far edges count too: a region 64 wide at x 200 ends at 264 and is refused for a texture
    // 256 wide.
    if (src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0 || src.x + src.width > source->width() ||
        src.y + src.height > source->height() || dstX < 0 || dstY < 0 || dstX + src.width > dest->width() ||
        dstY + src.height > dest->height()) {
        Log::Error("Graphics::CopyTexture: region ({}, {}, {}, {}) to ({}, {}) does not fit", src.x, src.y, src.width, src.height,
                   dstX, dstY);
        return false;
    }
    if (IsFloatTexture(source) != IsFloatTexture(dest)) {
        Log::Error("Graphics::CopyTexture: cannot copy between float and 8-bit formats");
        return false;
    }
    unsigned drawFbo = dest->Framebuffer();
    bool ok = drawFbo && BindReadSource(source);
    if (ok) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
        // The scissor test applies to this copy as well, so a rectangle still set by SetScissor
        // clips it.
        glBlitFramebuffer(src.x, src.y, src.x + src.width, src.y + src.height, dstX, dstY, dstX + src.width, dstY + src.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ok = gl::CheckError("Graphics::CopyTexture");
    } else {
        Log::Error("Graphics::CopyTexture: source or destination unavailable");
    }
    // Read and draw framebuffers were bound separately above. Binding the active target again,
    // after a failure too, matters to DrawMeshNow, which draws into whatever is bound.
    gl::BindTarget(RenderTexture::active());
    return ok;
}

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color) {
    gl::TargetInfo target = gl::BindTarget(RenderTexture::active());
    if (!target.valid) return;
    glViewport(0, 0, target.width, target.height);
    GLbitfield bits = 0;
    if (clearColor) {
        glClearColor(color.r, color.g, color.b, color.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // glClear obeys the write masks, and a flat draw leaves depth writes off; without this the
        // depth would stay uncleared.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Graphics::SetViewProjection(const glm::mat4& view, const glm::mat4& projection) {
    S().view = view;
    S().projection = projection;
}

void Graphics::SetLighting(const glm::vec3& lightDirection, const glm::vec3& lightColor, const glm::vec3& ambient) {
    State& s = S();
    float len = glm::length(lightDirection);
    // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); a zero vector gets a fixed direction
    // instead of a division by zero.
    s.lightDirection = len > 0.0f ? lightDirection / len : glm::vec3(0, 0, 1);
    s.lightColor = lightColor;
    s.ambient = ambient;
}

Graphics::GradeScope::GradeScope(const ScreenGrade& grade) { StoreGrade(grade); }
// Stores a default grade, not the one before, so scopes do not nest: the end of an inner one also
// ends the outer one's grade.
Graphics::GradeScope::~GradeScope() { StoreGrade({}); }

void Graphics::DrawMeshNow(Mesh& mesh, const glm::mat4& model, const Material& material, int pass) {
    // The faceted variant is asked for only if the material has no "_MainTex".
    const bool faceted = mesh.IsFaceted() && !material.GetTexture("_MainTex");
    const ShaderPass* sp = material.ApplyPass(pass, nullptr, S().gradeOn, faceted);
    if (!sp) return;
    ApplyState(sp->state, false);
    SetBuiltins(*sp, model, S().view, S().projection);
    mesh.Draw();
}

void Graphics::DrawTexture(const glm::vec4& rect, Texture* texture, const Material* material, int pass) {
    const Material* m = material ? material : CopyMaterial();
    if (!m) return;
    gl::TargetInfo target = gl::BindTarget(RenderTexture::active());
    if (!target.valid) return;
    // Scaling acts first, then the move: for the rectangle (10, 20, 100, 50) the quad's corner (1,
    // 1) lands on (110, 70).
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {rect.x, rect.y, 0.0f}), {rect.z, rect.w, 1.0f});
    glm::mat4 proj = glm::ortho(0.0f, float(target.width), 0.0f, float(target.height), -1.0f, 1.0f);
    Texture* source = texture ? texture : Texture2D::whiteTexture().get();
    // Without a material, pass 1 of the copy shader is used, so the texture blends over what is
    // already there.
    DrawFlat(source, target, *m, material ? pass : 1, model, proj);
}

void Graphics::Finish() { glFinish(); }

// The State is static and outlives the renderer, so this has to run while the GL context is still
// current. Everything is reset to its unmade form, and later draws can make it again.
void Graphics::ReleaseResources() {
    State& s = S();
    if (s.readFbo) glDeleteFramebuffers(1, &s.readFbo);
    s.readFbo = 0;
    s.unitQuad.reset();
    s.copyMaterial.reset();
    s.copyMaterialTried = false;
}

} // namespace bm
