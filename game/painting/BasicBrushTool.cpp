/*
 * Paints strokes into the canvas texture from pointer samples and drives the brush sound, cursor
 * image and an Animator along the way. OnDrawUpdate decides whether the pointer may paint, then
 * calls DrawDot for a first point or DrawLine for a later one; both set up painterShader and end
 * in Stamp. `previous` carries the last point from one update to the next, and currentPaintVolume
 * is the loudness the sound eases towards. Start, Construct, OnRenderTextureUpdate and
 * OnBrushSizeChange supply the materials and textures; without them the drawing and cursor methods
 * return early.
 */
#include "game/painting/BasicBrushTool.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/StrokeRecorder.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(BasicBrushTool, BrushTool) {
    t.Field("paintingSound", &BasicBrushTool::paintingSound);
    t.Field("paintVolume", &BasicBrushTool::paintVolume);
    t.Field("scissoredStamps", &BasicBrushTool::scissoredStamps);
}

namespace {

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Rounds to the nearest integer, ties to even.
glm::vec2 SnapToPixel(glm::vec2 p) { return {std::nearbyint(p.x), std::nearbyint(p.y)}; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

// The 1x1 texture gives GetCursorImage something to return before a brush size is set.
BasicBrushTool::BasicBrushTool() : cursorTexture(std::make_shared<Texture2D>(1, 1, TextureFormat::ARGB32)) {}

void BasicBrushTool::Start() {
    painterShader = Material::Create("Hidden/PaintShader");
    if (!paintingSound) Log::Error("BasicBrushTool on \"{}\": paintingSound is not set, the brush is silent", gameObject()->name);
}

bool BasicBrushTool::SoundPlaying() const { return paintingSound && paintingSound->isPlaying(); }

void BasicBrushTool::Construct() {
    BrushTool::Construct();
    cursorShader = Material::Create("Hidden/CursorShader");
}

void BasicBrushTool::OnCanvasFlipChange(bool isPortrait) {
    if (cursorShader) cursorShader->SetInt("_Flip", isPortrait ? 0 : 1);
}

void BasicBrushTool::OnRenderTextureUpdate(std::shared_ptr<RenderTexture> tex) { canvasTexture = std::move(tex); }

void BasicBrushTool::OnActivate(Animator* anim) { brushmongerAnim = anim; }

void BasicBrushTool::OnDeactivate() {}

void BasicBrushTool::OnColorChange(Color newColor) { currentColor = newColor; }

void BasicBrushTool::OnBrushSizeChange(float newSize) {
    currentBrushSize = newSize;
    // The brush's diameter in scaled pixels: size 8 at scale factor 1.5 gives 24. The lower limit
    // of 1 keeps the texture from having no size.
    int side = static_cast<int>(std::max(2.0f * newSize * CanvasScaleFactor(), 1.0f));
    cursorBlitTexture = std::make_shared<RenderTexture>(side, side, 24, RenderTextureFormat::ARGB32);
    cursorTexture->Resize(side, side, TextureFormat::ARGB32);
}

void BasicBrushTool::RenderCursor(RenderTexture* target, float) {
    if (!cursorShader || !cursorBlitTexture || !target) return;
    Graphics::Blit(Texture2D::whiteTexture().get(), target, cursorShader.get(), cursorBlitTexture->width() <= 30 ? 1 : 0);
}

// Refills and returns the same cursorTexture on later calls, so a caller that wants to keep an
// image must copy it.
std::shared_ptr<Texture2D> BasicBrushTool::GetCursorImage(glm::vec2 size, Texture2D* cursorSample) {
    if (!cursorShader || !cursorBlitTexture) return cursorTexture;
    RenderTexture::ActiveScope keep;
    Graphics::Blit(cursorSample, cursorBlitTexture.get(), cursorShader.get(), cursorBlitTexture->width() <= 20 ? 1 : 0);
    cursorTexture->ReadFrom(cursorBlitTexture.get(), {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    return cursorTexture;
}

void BasicBrushTool::OnDrawUpdate(glm::vec2 pos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder, const PointerSample& pointer) {
    const float dt = Time::deltaTime;

    // The release is handled before the early returns below, so the stroke is closed and
    // wasInsideCanvas reset whatever else applies in this update.
    if (pointer.up) {
        if (strokeRecorder) strokeRecorder->DumpStroke();
        if (SoundPlaying()) currentPaintVolume = 0.0f;
        wasInsideCanvas = false;
    }

    const bool held = pointer.held;
    // Overlays are tested only until the stroke has entered the canvas; after that it may pass
    // beneath a notification without breaking off.
    if (held && !wasInsideCanvas && BlockedByOverlay(pointer)) return;

    // Changes by at most 0.8 per second, so a fade from full volume to silence takes 1.25 seconds.
    if (AudioSource* sound = paintingSound.Get()) sound->volume = MoveTowards(sound->volume, currentPaintVolume, 0.8f * dt);

    auto* rt = dynamic_cast<RectTransform*>(transform());
    const Rect rect = rt ? rt->rect() : Rect{0, 0, rectSize.x, rectSize.y};

    if (!held) {
        // (0, 0) stands for "no previous point", which makes the next press start a new stroke
        // rather than join the last one.
        previous = glm::vec2(0.0f);
        if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("OnCanvas", false);
        return;
    }

    const bool hasPrevious = previous != glm::vec2(0.0f);
    const Rect grown = Grown(rect, currentBrushSize);
    // Stays set until the pointer is released, so a stroke can leave the canvas and come back.
    if (rect.Contains(pos)) wasInsideCanvas = true;

    // The margin of one brush size lets a brush centred just outside still paint the edge. Testing
    // `previous` as well draws the segment on which the pointer leaves.
    if (wasInsideCanvas && (grown.Contains(pos) || (hasPrevious && grown.Contains(previous)))) {
        if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("OnCanvas", true);

        float step = glm::length(pos - previous);
        // Pointer speed mapped to 0..1, reaching 1 at 400 units per second: a step of 4 in 0.02 s
        // is 200 per second, so 0.5. The dt test avoids dividing by zero.
        float target = dt > 0.0f ? std::clamp(step / dt / 400.0f, 0.0f, 1.0f) : 0.0f;
        // The rate grows with the gap: with 0.5 to go and dt 0.02 the volume moves by 0.02 * 1.5 =
        // 0.03.
        audioMouseSpeedVolume = MoveTowards(audioMouseSpeedVolume, target, dt * (std::abs(audioMouseSpeedVolume - target) + 1.0f));

        Rect reach{-currentBrushSize, -currentBrushSize, rectSize.x + 2 * currentBrushSize, rectSize.y + 2 * currentBrushSize};
        if (!reach.Contains(pos)) currentPaintVolume = 0.0f;
        else if (paintingSound) currentPaintVolume = audioMouseSpeedVolume * paintVolume;

        // A pointer at rest draws nothing. A first point gets a dot only inside the rect; one
        // outside is merely remembered and becomes the start of the next line.
        if (pos != previous) {
            if (hasPrevious) {
                DrawLine(pos, step > 16.0f ? 1.0f : 16.0f);
                if (strokeRecorder) {
                    glm::vec2 canvas = CanvasSize();
                    float layerW = canvasTexture ? static_cast<float>(canvasTexture->width()) : rectSize.x;
                    float layerH = canvasTexture ? static_cast<float>(canvasTexture->height()) : rectSize.y;
                    // Converts texture pixels to root canvas units, so that recorded strokes don't
                    // depend on the texture's resolution: x 400 on a 1600 wide texture and an 800
                    // wide canvas is stored as 200.
                    strokeRecorder->UpdateStroke({canvas.x * pos.x / layerW, canvas.y * pos.y / layerH, 0.0f});
                }
            } else if (rect.Contains(pos)) {
                DrawDot(pos);
            }
        }
    }
    previous = pos;
}

// Draws from `previous` to the snapped current point, so it must run before OnDrawUpdate
// overwrites `previous`. Lengths are divided by u: with h = 800 and m = 16, u is 50 and a line of
// 100 pixels has _LineLen 2. _BrushSize is the exception and stays in pixels.
void BasicBrushTool::DrawLine(glm::vec2 current, float m) {
    if (!painterShader || !canvasTexture) return;
    const glm::vec2 b = SnapToPixel(current);
    const float w = static_cast<float>(canvasTexture->width());
    const float h = static_cast<float>(canvasTexture->height());
    const float u = h / m;
    const glm::vec2 d = b - previous;
    const float len = glm::length(d);
    // Snapping can make the two ends equal although the pointer moved, for instance from (10, 10)
    // to (10.3, 10); a zero direction then avoids dividing by zero.
    const glm::vec2 dir = len > 0.0f ? d / len : glm::vec2(0.0f);
    const glm::vec2 perp(dir.y, -dir.x);

    Material& mat = *painterShader;
    mat.SetColor("_BrushColor", currentColor);
    mat.SetFloat("_BrushSize", currentBrushSize + 0.5f);
    mat.SetFloat("_PixelSize", 1.0f / u);
    mat.SetFloat("_Scale", 1.0f);
    mat.SetVector("_PointA", {previous.x / u, previous.y / u, 0.0f, 0.0f});
    mat.SetVector("_PointB", {b.x / u, b.y / u, 0.0f, 0.0f});
    mat.SetVector("_LineNorm", {dir, 0.0f, 0.0f});
    mat.SetVector("_LinePerpNorm", {perp, 0.0f, 0.0f});
    mat.SetFloat("_LineLen", len / u);
    mat.SetFloat("_ScaleRatio", w / h);
    mat.SetFloat("_UVMultiplier", m);

    if (Animator* anim = brushmongerAnim.Get()) {
        // Maps the position to -1..1 from the canvas centre. Outside portrait the axes are swapped
        // and one is negated: y = h gives Horizontal -1.
        if (anim->GetBool("Portrait")) {
            anim->SetFloat("Horizontal", (b.x / w - 0.5f) * 2.0f);
            anim->SetFloat("Vertical", (b.y / h - 0.5f) * 2.0f);
        } else {
            anim->SetFloat("Horizontal", (b.y / h - 0.5f) * -2.0f);
            anim->SetFloat("Vertical", (b.x / w - 0.5f) * 2.0f);
        }
    }

    Stamp(0, StampBounds(previous, b, currentBrushSize + 0.5f, canvasTexture->width(), canvasTexture->height()));
}

// Needs no previous point and scales by the texture height alone, which matches DrawLine with m =
// 1. The point is not snapped to a pixel.
void BasicBrushTool::DrawDot(glm::vec2 current) {
    if (!painterShader || !canvasTexture) return;
    const float w = static_cast<float>(canvasTexture->width());
    const float h = static_cast<float>(canvasTexture->height());

    Material& mat = *painterShader;
    mat.SetColor("_BrushColor", currentColor);
    mat.SetFloat("_BrushSize", currentBrushSize + 0.5f);
    mat.SetFloat("_PixelSize", 1.0f / h);
    mat.SetFloat("_Scale", 1.0f);
    mat.SetFloat("_ScaleRatio", w / h);
    mat.SetVector("_PointA", {current.x / h, current.y / h, 0.0f, 0.0f});

    Stamp(3, StampBounds(current, current, currentBrushSize + 0.5f, canvasTexture->width(), canvasTexture->height()));

    if (Animator* anim = brushmongerAnim.Get()) {
        anim->SetFloat("Horizontal", (current.x / w - 0.5f) * 2.0f);
        anim->SetFloat("Vertical", (current.y / h - 0.5f) * 2.0f);
    }
}

// Returns the clipped box around the segment, with its upper ends exclusive. For (10, 10) to (20,
// 10) and radius 4.5, x runs from 4 to 26 and y from 4 to 16, giving {4, 4, 22, 12}. A box wholly
// off the texture becomes empty, which Stamp skips when scissoring.
RectInt BasicBrushTool::StampBounds(glm::vec2 a, glm::vec2 b, float radius, int width, int height) {
    // One pixel of slack on every side covers pixel centres right on the radius.
    int x0 = std::max(static_cast<int>(std::floor(std::min(a.x, b.x) - radius)) - 1, 0);
    int y0 = std::max(static_cast<int>(std::floor(std::min(a.y, b.y) - radius)) - 1, 0);
    int x1 = std::min(static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)) + 1, width);
    int y1 = std::min(static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)) + 1, height);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The shader reads the canvas while drawing, so the result goes to a temporary texture first and
// is then copied back. Callers must have checked painterShader and canvasTexture.
void BasicBrushTool::Stamp(int pass, const RectInt& bounds) {
    RectInt full{0, 0, canvasTexture->width(), canvasTexture->height()};
    if (scissoredStamps && (bounds.width == 0 || bounds.height == 0)) return;
    std::shared_ptr<RenderTexture> tmp = GetTemporary();
    if (scissoredStamps) {
        Graphics::Blit(canvasTexture.get(), tmp.get(), painterShader.get(), pass, bounds);
        // Copies back just the box given to Blit, so the rest of the canvas keeps its pixels
        // whatever the temporary holds there.
        Graphics::CopyTexture(tmp.get(), bounds, canvasTexture.get(), bounds.x, bounds.y);
    } else {
        Graphics::Blit(canvasTexture.get(), tmp.get(), painterShader.get(), pass);
        Graphics::CopyTexture(tmp.get(), full, canvasTexture.get(), 0, 0);
    }
    RenderTexture::ReleaseTemporary(tmp);
}

// Goes through the hits in list order, and the first decisive one settles it: a CanvasPainter
// allows painting, an object beneath a NotificationInstance blocks it. A hit on the
// NotificationInstance object itself decides nothing.
bool BasicBrushTool::BlockedByOverlay(const PointerSample& pointer) {
    Log::Info("Hit count: {}", pointer.uiHits.size());
    for (const RaycastResult& hit : pointer.uiHits) {
        GameObject* go = hit.gameObject.Get();
        if (!go) continue;
        if (go->GetComponent<CanvasPainter>()) return false;
        if (go->GetComponent("NotificationInstance")) continue;
        for (GameObject* up = go->ParentObject(); up; up = up->ParentObject())
            if (up->GetComponent("NotificationInstance")) return true;
    }
    return false;
}

float BasicBrushTool::CanvasScaleFactor() const {
    auto* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->scaleFactor : 1.0f;
}

// Without a root canvas the size is zero, and points recorded by OnDrawUpdate collapse to the
// origin.
glm::vec2 BasicBrushTool::CanvasSize() const {
    auto* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    RectTransform* rt = root ? root->rectTransform() : nullptr;
    return rt ? rt->rect().size() : glm::vec2(0.0f);
}

// Cuts the sound at once on release, where OnDrawUpdate alone would let it fade out. Resetting
// audioMouseSpeedVolume makes the next stroke build up from silence.
void BasicBrushTool::LateUpdate() {
    CanvasPainter* painter = canvasPainter.Get();
    if (painter && painter->pointer().up && SoundPlaying()) {
        paintingSound->volume = 0.0f;
        audioMouseSpeedVolume = 0.0f;
        currentPaintVolume = 0.0f;
    }
}

} // namespace bm
