/*
 * Gathers the enabled effects on a camera's object and takes one of three routes: report that
 * there is nothing to do, draw the scene straight into the target with a grade, or draw it into a
 * temporary and run the effects. On the last route the jitter is resolved first, so the glow is
 * made from the resolved picture while the occlusion comes from the scene's depth, and one final
 * pass joins them. The effect materials live in a single shared state loaded on first need.
 * Helpers hand their temporaries to Render, which releases them after the final pass.
 */
#include "engine/render/PostProcess.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/FrustumJitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenGrade.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bm {

namespace {

// The final pass's variants, by the effects it folds in: pass index = the sum of these.
constexpr int FinalAO = 1, FinalBloom = 2, FinalVariants = 4;

// The shared materials and the pass indices found in them; -1 marks a pass not found. tried is set
// by the first load whether or not it succeeds.
struct PostState {
    bool tried = false;
    bool ok = false;
    std::shared_ptr<Material> final, bloom, ao, jitter;
    int prefilter = -1, down = -1, up = -1, occlusion = -1, soften = -1, resolve = -1;
};
PostState& PS() {
    static PostState s;
    return s;
}

std::shared_ptr<Material> PostMaterial(const char* shader) {
    auto m = Material::Create(shader);
    return m->shader() ? m : nullptr;
}

bool LoadPostMaterials() {
    PostState& s = PS();
    // A failed load is remembered too, so the error is logged once and not every frame, until
    // ReleaseResources resets the state.
    if (s.tried) return s.ok;
    s.tried = true;
    s.final = PostMaterial("Hidden/PostFinal");
    s.bloom = PostMaterial("Hidden/PostBloom");
    s.ao = PostMaterial("Hidden/PostAO");
    s.jitter = PostMaterial("Hidden/PostJitter");
    if (s.bloom) {
        s.prefilter = s.bloom->shader()->FindPass("Prefilter");
        s.down = s.bloom->shader()->FindPass("Down");
        s.up = s.bloom->shader()->FindPass("Up");
    }
    if (s.ao) {
        s.occlusion = s.ao->shader()->FindPass("Occlusion");
        s.soften = s.ao->shader()->FindPass("Soften");
    }
    if (s.jitter) s.resolve = s.jitter->shader()->FindPass("Resolve");
    // The final shader needs exactly four passes because Render computes the index as a sum: 0 for
    // neither effect, 1 for occlusion, 2 for bloom, 3 for both. All four shaders are required,
    // even if a camera uses just one effect.
    s.ok = s.final && s.final->passCount() == FinalVariants && s.prefilter >= 0 && s.down >= 0 && s.up >= 0 &&
           s.occlusion >= 0 && s.soften >= 0 && s.resolve >= 0;
    if (!s.ok) Log::Error("PostProcess: the image effect shaders (Hidden/Post*) are missing or incomplete; cameras draw without effects");
    return s.ok;
}

// The effect of type T on `go` if it is enabled and does something (a strength above 0).
template <typename T> T* EnabledEffect(const GameObject* go) {
    T* e = go->GetComponent<T>();
    return e && e->isActiveAndEnabled() ? e : nullptr;
}
template <typename T> T* EnabledEffectWithStrength(const GameObject* go) {
    T* e = EnabledEffect<T>(go);
    return e && e->intensity > 0.0f ? e : nullptr;
}

// The grade of the camera's colour curves and contrast (either may be null); off without both.
ScreenGrade CameraGrade(ColorCurves* curves, const ContrastEnhance* enhance) {
    ScreenGrade g;
    if (curves) {
        const glm::vec3* k = curves->Polynomials();
        std::copy(k, k + 4, g.curve);
        g.saturation = std::max(curves->saturation, 0.0f);
    }
    // Only the upper end needs a limit, as Render passes a contrast effect only when its intensity
    // is above 0.
    if (enhance) g.contrast = std::min(enhance->intensity, 1.0f);
    g.enabled = curves || enhance;
    return g;
}

// Halving a one-pixel side gives 0, so sizes are raised to at least 1.
std::shared_ptr<RenderTexture> PostTemporary(int width, int height) {
    return RenderTexture::GetTemporary({.width = std::max(width, 1), .height = std::max(height, 1)});
}

// The glow of `source` at half its size (a temporary the caller releases).
std::shared_ptr<RenderTexture> RenderGlow(const Bloom& bloom, Texture* source) {
    PostState& s = PS();
    Material& m = *s.bloom;
    float threshold = std::clamp(bloom.threshold, 0.0f, 1.0f);
    // The floor keeps the division below finite when the threshold or the soft knee is 0. A
    // threshold of 0.8 with a soft knee of 0.5 gives a knee of 0.4 and the vector (0.8, 0.4, 0.8,
    // 0.625).
    float knee = std::max(threshold * std::clamp(bloom.softKnee, 0.0f, 1.0f), 1e-4f);
    m.SetVector("_Threshold", {threshold, threshold - knee, 2.0f * knee, 0.25f / knee});
    int levels = std::clamp(bloom.iterations, 1, Bloom::MaxIterations);
    std::array<std::shared_ptr<RenderTexture>, Bloom::MaxIterations> down;
    int w = source->width() / 2, h = source->height() / 2;
    down[0] = PostTemporary(w, h);
    Graphics::Blit(source, down[0].get(), &m, s.prefilter);
    int made = 1;
    // Halving stops at the level limit or once a side is 2 or less. A 64 x 16 source gives 32 x 8,
    // 16 x 4 and 8 x 2, then stops even if more levels are allowed.
    for (; made < levels && w > 2 && h > 2; ++made) {
        w /= 2;
        h /= 2;
        down[static_cast<size_t>(made)] = PostTemporary(w, h);
        Graphics::Blit(down[static_cast<size_t>(made - 1)].get(), down[static_cast<size_t>(made)].get(), &m, s.down);
    }
    // Up the pyramid: each level adds the spread-out smaller one to itself.
    std::shared_ptr<RenderTexture> glow = down[static_cast<size_t>(made - 1)];
    for (int i = made - 2; i >= 0; --i) {
        const auto& level = down[static_cast<size_t>(i)];
        auto sum = PostTemporary(level->width(), level->height());
        m.SetTexture("_BloomTex", level);
        Graphics::Blit(glow.get(), sum.get(), &m, s.up);
        // The first turn releases the smallest level here, later turns the previous sum.
        RenderTexture::ReleaseTemporary(glow);
        glow = sum;
    }
    m.SetTexture("_BloomTex", nullptr);
    // The smallest level is left out: it was released by the loop above or, when only one level
    // was made, it is the result itself.
    for (int i = 0; i < made - 1; ++i) RenderTexture::ReleaseTemporary(down[static_cast<size_t>(i)]);
    return glow;
}

void SetDepthParameters(Material& m, const Camera& camera, RenderTexture& scene) {
    // Render gives the scene a depth texture when jitter or occlusion is on, which this relies on.
    m.SetTexture("_CameraDepthTexture", scene.depthTexture());
    m.SetVector("_ZParams", {camera.nearClipPlane, camera.farClipPlane, camera.orthographic ? 1.0f : 0.0f, 0.0f});
    // Half the height of the view: at distance 1 for a perspective camera, in world units for an
    // orthographic one. A field of view of 60 degrees gives about 0.577, and an aspect of 2 makes
    // the half width about 1.155.
    float ty = camera.orthographic ? camera.orthographicSize : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    m.SetVector("_ProjParams", {ty * camera.aspect(), ty, 0.0f, 0.0f});
}

// The occlusion of the scene at half size, softened (a temporary the caller releases).
std::shared_ptr<RenderTexture> RenderOcclusion(const AmbientOcclusion& ao, const Camera& camera, RenderTexture& scene) {
    PostState& s = PS();
    Material& m = *s.ao;
    SetDepthParameters(m, camera, scene);
    m.SetVector("_AOParams", {std::max(ao.radius, 1e-3f), ao.intensity, std::max(ao.bias, 0.0f), 0.0f});
    auto raw = PostTemporary(scene.width() / 2, scene.height() / 2);
    Graphics::Blit(nullptr, raw.get(), &m, s.occlusion);
    auto soft = PostTemporary(raw->width(), raw->height());
    Graphics::Blit(raw.get(), soft.get(), &m, s.soften);
    // The material outlives this frame, so it must not go on referring to the scene's depth.
    m.SetTexture("_CameraDepthTexture", nullptr);
    RenderTexture::ReleaseTemporary(raw);
    return soft;
}

// Blends `scene` into the jitter's history; returns the new history frame.
RenderTexture* ResolveHistory(FrustumJitter& jitter, RenderTexture& scene, const glm::mat4& viewProjection, glm::vec2 offsetUV) {
    PostState& s = PS();
    // The two history frames swap roles every frame, because a pass cannot read the picture it is
    // writing.
    auto& next = jitter.history.frames[1 - jitter.history.current];
    auto& last = jitter.history.frames[jitter.history.current];
    for (auto* h : {&next, &last}) {
        if (!*h) *h = std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = scene.width(), .height = scene.height()});
        if ((*h)->width() != scene.width() || (*h)->height() != scene.height()) {
            (*h)->Resize(scene.width(), scene.height());
            // Resized frames no longer hold a usable picture, so the next blend must not count on
            // them.
            jitter.history.valid = false;
        }
    }
    last->SetFilterMode(FilterMode::Bilinear); // the final pass of the last frame read it by points
    Material& m = *s.jitter;
    m.SetTexture("_CameraDepthTexture", scene.depthTexture());
    m.SetTexture("_HistoryTex", last);
    // Takes a clip-space position of this frame back to the world and on to the last frame's clip
    // space. Both matrices are without jitter, so a still camera gives nearly the identity.
    glm::mat4 reproject = jitter.history.previousViewProjection * glm::inverse(viewProjection);
    m.SetVector("_Reproject0", reproject[0]);
    m.SetVector("_Reproject1", reproject[1]);
    m.SetVector("_Reproject2", reproject[2]);
    m.SetVector("_Reproject3", reproject[3]);
    // The feedback is 0 while there is no valid history, and is capped below 1 so that the new
    // frame keeps a share.
    float feedback = jitter.history.valid ? std::clamp(jitter.feedback, 0.0f, 0.98f) : 0.0f;
    m.SetVector("_JitterParams", {offsetUV.x, offsetUV.y, feedback, 0.0f});
    Graphics::Blit(&scene, next.get(), &m, s.resolve);
    next->SetFilterMode(FilterMode::Bilinear);
    m.SetTexture("_CameraDepthTexture", nullptr);
    m.SetTexture("_HistoryTex", nullptr);
    // The swap and the stored matrix come after the blit, which needed the old values.
    jitter.history.current = 1 - jitter.history.current;
    jitter.history.valid = true;
    jitter.history.previousViewProjection = viewProjection;
    return next.get();
}

} // namespace

bool PostProcess::Render(Camera& camera) {
    const GameObject* go = camera.gameObject();
    FrustumJitter* jitter = EnabledEffect<FrustumJitter>(go);
    AmbientOcclusion* ao = EnabledEffectWithStrength<AmbientOcclusion>(go);
    Bloom* bloom = EnabledEffectWithStrength<Bloom>(go);
    ContrastEnhance* enhance = EnabledEffectWithStrength<ContrastEnhance>(go);
    ColorCurves* curves = EnabledEffect<ColorCurves>(go);
    if (!jitter && !ao && !bloom && !enhance && !curves) return false;
    const ScreenGrade grade = CameraGrade(curves, enhance);
    if (!jitter && !ao && !bloom) {
        // The grade alone reads no neighbours: the scene's shaders apply it as they draw.
        camera.DrawScene(camera.targetTexture.get(), camera.pixelRect(), camera.projectionMatrix(), grade);
        return true;
    }
    // Loading comes before any drawing, so a false result still means that nothing was drawn.
    if (!LoadPostMaterials()) return false;
    PostState& s = PS();
    RenderTexture::ActiveScope keep;

    const RectInt viewport = camera.pixelRect();
    auto scene = RenderTexture::GetTemporary(
        {.width = viewport.width, .height = viewport.height, .depthBits = 24, .depthTexture = jitter || ao});
    scene->SetFilterMode(FilterMode::Bilinear);
    const glm::mat4 projection = camera.projectionMatrix();
    glm::mat4 drawProjection = projection;
    glm::vec2 offsetUV(0.0f);
    if (jitter) {
        // Each render advances the sample counter. jitterScale scales the offset, which is in
        // pixels until it is divided by the viewport size.
        glm::vec2 px = FrustumJitter::SampleOffset(jitter->history.frame++) * jitter->jitterScale;
        offsetUV = px / glm::vec2(viewport.width, viewport.height);
        // A shift of the clip-space x and y by 2 * offsetUV, as a fraction of w (perspective) or of 1.
        int column = camera.orthographic ? 3 : 2;
        drawProjection[column][0] += 2.0f * offsetUV.x;
        drawProjection[column][1] += 2.0f * offsetUV.y;
    }
    // No grade is passed here, since the effects work on the ungraded picture and the final pass
    // applies it once.
    camera.DrawScene(scene.get(), {0, 0, viewport.width, viewport.height}, drawProjection);

    // A borrowed pointer to the scene or to a history frame owned by the jitter component, so it
    // is never released through this variable.
    Texture* color = scene.get();
    if (jitter) color = ResolveHistory(*jitter, *scene, projection * camera.worldToCameraMatrix(), offsetUV);
    std::shared_ptr<RenderTexture> occlusion, glow;
    if (ao) occlusion = RenderOcclusion(*ao, camera, *scene);
    if (bloom) glow = RenderGlow(*bloom, color);

    Material& f = *s.final;
    int pass = 0;
    if (occlusion) {
        f.SetTexture("_AOTex", occlusion);
        pass += FinalAO;
    }
    if (glow) {
        f.SetTexture("_BloomTex", glow);
        f.SetFloat("_BloomIntensity", bloom->intensity);
        pass += FinalBloom;
    }
    // The final pass reads the picture pixel for pixel: point sampling is exact there and, on a
    // software renderer, cheaper than bilinear.
    color->SetFilterMode(FilterMode::Point);
    RenderTexture::SetActive(camera.targetTexture.get());
    {
        // Limits the grade to the final draw.
        Graphics::GradeScope graded(grade);
        Graphics::DrawTexture({viewport.x, viewport.y, viewport.width, viewport.height}, color, &f, pass);
    }

    for (const char* name : {"_AOTex", "_BloomTex"}) f.SetTexture(name, nullptr);
    for (auto* t : {&occlusion, &glow})
        if (*t) RenderTexture::ReleaseTemporary(*t);
    // The scene goes back last because color may point to it until the final pass is done.
    RenderTexture::ReleaseTemporary(scene);
    return true;
}

// Also clears tried, so a later Render loads the materials afresh.
void PostProcess::ReleaseResources() { PS() = {}; }

} // namespace bm
