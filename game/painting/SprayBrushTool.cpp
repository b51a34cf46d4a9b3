/*
 * Turns a held pointer into spray paint on the canvas texture, with sound, animation and stroke
 * measuring alongside. Construct makes the materials and the noise texture that OnActivate and
 * OnBrushSizeChange then use, so it comes first. OnDrawUpdate drives each frame: `beginPainting`
 * latches once the held pointer is on the canvas, Spray paints a puff by way of a temporary
 * texture, and release ends the stroke. `spraySoundRunning` ties the sound routine to
 * StopSpraySound.
 */
#include "game/painting/SprayBrushTool.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/BasicBrushTool.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/StrokeRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(SprayBrushTool, BrushTool) {
    t.Field("sprayIntensity", &SprayBrushTool::sprayIntensity);
    t.Field("sprayLoopSource", &SprayBrushTool::sprayLoopSource);
    t.Field("sprayStartSource", &SprayBrushTool::sprayStartSource);
    t.Field("sprayEndSource", &SprayBrushTool::sprayEndSource);
}

// Starting with a 1x1 texture means GetCursorImage has something to return before a brush size is
// set.
SprayBrushTool::SprayBrushTool() : cursorTexture(std::make_shared<Texture2D>(1, 1, TextureFormat::ARGB32)) {}

void SprayBrushTool::Construct() {
    BrushTool::Construct();
    sprayShader = Material::Create("Hidden/SprayCanShader");
    // The intensity is handed over only here, so a later change to the field does not reach the
    // shader.
    if (sprayShader) sprayShader->SetFloat("_SprayIntensity", sprayIntensity);
    cursorShader = Material::Create("Hidden/CursorShader");
    cursorTexture->Resize(1, 1, TextureFormat::ARGB32);

    auto* rt = dynamic_cast<RectTransform*>(transform());
    const glm::vec2 size = rt ? rt->rect().size() : glm::vec2(1.0f);
    // The cast drops fractions, so a side below one pixel would become 0; the floor of 1 keeps the
    // texture valid.
    const int w = std::max(static_cast<int>(size.x), 1);
    const int h = std::max(static_cast<int>(size.y), 1);
    brushTexture = std::make_shared<Texture2D>(w, h, TextureFormat::ARGB32);
    std::vector<Color> noise(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (Color& c : noise) {
        float r = Random::Value(), g = Random::Value(), b = Random::Value();
        c = Color{r, g, b, 1.0f};
    }
    brushTexture->SetPixels(noise);
    brushTexture->Apply();
    if (sprayShader) sprayShader->SetTexture("_SprayTex", brushTexture);
}

void SprayBrushTool::OnCanvasFlipChange(bool isPortrait) {
    if (cursorShader) cursorShader->SetInt("_Flip", isPortrait ? 0 : 1);
}

void SprayBrushTool::OnActivate(Animator* anim) {
    brushmongerAnim = anim;
    const float height = canvasTexture ? static_cast<float>(canvasTexture->height()) : 1.0f;
    if (sprayShader) {
        // One pixel as a share of the canvas height: 0.00125 for a height of 800. It is computed
        // only on activation, from the canvas texture set at that time.
        sprayShader->SetFloat("_PixelSize", 1.0f / height);
        sprayShader->SetFloat("_Scaling", 1.0f);
    }
    if (cursorShader) cursorShader->SetTexture("_CursorTex", brushTexture);
    Log::Info("_Scaling: {}", 1.0f);
}

void SprayBrushTool::OnDeactivate() {}

void SprayBrushTool::OnColorChange(Color newColor) {
    if (sprayShader) sprayShader->SetColor("_BrushColor", newColor);
}

void SprayBrushTool::OnBrushSizeChange(float newSize) {
    brushSize_ = newSize;
    if (sprayShader) sprayShader->SetFloat("_BrushSize", newSize);
    // Twice the brush size as a share of the noise texture's width: size 20 on a width of 800
    // gives 0.05.
    if (cursorShader && brushTexture) cursorShader->SetFloat("_Ratio", 2.0f * newSize / static_cast<float>(brushTexture->width()));
    // The cursor's side in screen pixels: size 30 at a canvas scale of 1.5 gives 90. Both cursor
    // textures get the same side, because GetCursorImage reads one into the other.
    int side = static_cast<int>(std::max(2.0f * newSize * CanvasScaleFactor(), 1.0f));
    cursorBlitTexture = std::make_shared<RenderTexture>(side, side, 24, RenderTextureFormat::ARGB32);
    cursorTexture->Resize(side, side, TextureFormat::ARGB32);
}

void SprayBrushTool::RenderCursor(RenderTexture* target, float cursorSize) {
    if (!cursorShader || !target) return;
    // Small cursors use their own shader pass; a size of exactly 20 still counts as small.
    Graphics::Blit(Texture2D::whiteTexture().get(), target, cursorShader.get(), cursorSize <= 20.0f ? 1 : 0);
}

std::shared_ptr<Texture2D> SprayBrushTool::GetCursorImage(glm::vec2 size, Texture2D* cursorSample) {
    // The blit target exists only after the first OnBrushSizeChange; until then the texture goes
    // back as it is.
    if (!cursorShader || !cursorBlitTexture) return cursorTexture;
    RenderTexture::ActiveScope keep;
    Graphics::Blit(cursorSample, cursorBlitTexture.get(), cursorShader.get(), cursorBlitTexture->width() <= 20 ? 1 : 3);
    // The result is the tool's own texture, filled anew on each call, so a caller that needs to
    // keep an image must copy it.
    cursorTexture->ReadFrom(cursorBlitTexture.get(), {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    return cursorTexture;
}

bool SprayBrushTool::WithinSoundBand(glm::vec2 uv) {
    return uv.x >= -0.4f && uv.x <= 1.4f && uv.y >= -0.4f && uv.y <= 1.4f;
}

void SprayBrushTool::OnDrawUpdate(glm::vec2 pos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder, const PointerSample& pointer) {
    const float width = rectSize.x, height = rectSize.y;

    if (!beginPainting && pointer.held) {
        // The overlay test applies only until painting has begun, so an overlay met later does not
        // interrupt the spray. When it blocks, the sound and animator steps below are skipped for
        // this frame too.
        if (BasicBrushTool::BlockedByOverlay(pointer)) return;
        if (Rect{0, 0, width, height}.Contains(pos)) beginPainting = true;
    }

    if (pointer.held) {
        // Not clamped: beside the canvas the values leave 0..1. A position of -80 on a width of
        // 400 gives -0.2, which is still inside the sound band.
        const glm::vec2 uv(pos.x / width, pos.y / height);
        if (beginPainting) {
            Spray(uv, Time::deltaTime);
            if (strokeRecorder) {
                auto* canvas = GetComponentInParent<Canvas>();
                Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
                RectTransform* rootRect = root ? root->rectTransform() : nullptr;
                const glm::vec2 ui = rootRect ? rootRect->rect().size() : glm::vec2(0.0f);
                const float layerW = canvasTexture ? static_cast<float>(canvasTexture->width()) : width;
                const float layerH = canvasTexture ? static_cast<float>(canvasTexture->height()) : height;
                // Scales the screen position by UI size over layer size, times three: x = 100 with
                // a UI width of 1920 and a layer width of 960 gives 600. Without a root canvas
                // `ui` is zero and every point lands on the origin.
                strokeRecorder->UpdateStroke(
                    {pointer.position.x * ui.x / layerW * 3.0f, pointer.position.y * ui.y / layerH * 3.0f, 0.0f});
            }
        }
        if (Animator* anim = brushmongerAnim.Get()) {
            // Maps 0..1 to -1..1 around the canvas centre, so a uv.x of 0.75 becomes 0.5.
            anim->SetFloat("Horizontal", (uv.x - 0.5f) * 2.0f);
            anim->SetFloat("Vertical", (uv.y - 0.5f) * 2.0f);
        }
        const bool inBand = WithinSoundBand(uv);
        // Both branches test the flag, so sounds start and stop on a change and not on every
        // frame. Coming back into the band while still spraying plays the start sound again.
        if (beginPainting && inBand && !spraySoundRunning) StartRoutine(StartSpraySound());
        else if (!inBand && spraySoundRunning) StopSpraySound();
    }

    if (pointer.down)
        if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("OnCanvas", true);

    // Runs on every release, even if nothing was sprayed; DumpStroke accepts having no open
    // stroke.
    if (pointer.up) {
        beginPainting = false;
        if (spraySoundRunning) StopSpraySound();
        if (strokeRecorder) strokeRecorder->DumpStroke();
        if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("OnCanvas", false);
    }
}

void SprayBrushTool::Spray(glm::vec2 uv, float delta) {
    if (!sprayShader || !canvasTexture) return;
    static constexpr std::array<glm::vec4, 4> kSelectors{glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                                         glm::vec4(0, 0, 0, 1)};
    const int w = canvasTexture->width(), h = canvasTexture->height();
    Material& mat = *sprayShader;
    mat.SetFloat("_Delta", delta);
    // The game clock serves as the seed, so it differs from frame to frame while the clock runs.
    mat.SetFloat("_RandomSeed", static_cast<float>(Time::time));
    mat.SetVector("_MousePos", {uv.x, uv.y, 0.0f, 0.0f});
    mat.SetFloat("_WidthFactor", static_cast<float>(w) / static_cast<float>(h));
    // The array has indices 0 to 3, so this relies on Range leaving out its upper bound.
    mat.SetVector("_SpraySelector", kSelectors[static_cast<size_t>(Random::Range(0, 4))]);

    // Only the brush's disc can change: spray and copy back that rectangle.
    const RectInt bounds = BasicBrushTool::StampBounds({uv.x * w, uv.y * h}, {uv.x * w, uv.y * h}, brushSize_, w, h);
    // A puff whose rectangle is empty returns before a temporary texture is taken, so there is
    // none to release.
    if (bounds.width == 0 || bounds.height == 0) return;
    std::shared_ptr<RenderTexture> tmp = GetTemporary();
    // The shader reads the canvas, so it must draw into another texture. Only `bounds` is drawn
    // there, and so only `bounds` may be copied back.
    Graphics::Blit(canvasTexture.get(), tmp.get(), sprayShader.get(), -1, bounds);
    Graphics::CopyTexture(tmp.get(), bounds, canvasTexture.get(), bounds.x, bounds.y);
    RenderTexture::ReleaseTemporary(tmp);
}

Routine SprayBrushTool::StartSpraySound() {
    // Set before the wait; otherwise OnDrawUpdate would start another routine on each frame of it.
    spraySoundRunning = true;
    AudioSource* start = sprayStartSource.Get();
    if (start) start->Play();
    // Without a start source or clip the wait is zero and the loop follows directly.
    const float wait = start && start->clip ? start->clip->length() : 0.0f;
    co_await Seconds{wait};
    // StopSpraySound may have cleared the flag during the wait; unless it was set again, the loop
    // stays silent.
    if (spraySoundRunning)
        if (AudioSource* loop = sprayLoopSource.Get()) loop->Play();
}

// Also called while the start sound is still playing; the flag then holds back a loop that has not
// begun.
void SprayBrushTool::StopSpraySound() {
    spraySoundRunning = false;
    if (AudioSource* loop = sprayLoopSource.Get()) loop->Stop();
    if (AudioSource* end = sprayEndSource.Get()) end->Play();
}

float SprayBrushTool::CanvasScaleFactor() const {
    auto* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // Without a canvas above the tool, brush units count as screen pixels one to one.
    return root ? root->scaleFactor : 1.0f;
}

} // namespace bm
