/*
 * Runs painting on the easel canvas: pointer samples go to the current tool, the tool changes the
 * paint layer, and the layer is then drawn into the texture on the world mesh. Initialize has to
 * come first, because it loads the clear shader and makes the cursor targets and the CPU cache
 * that later steps use. NewPainting then makes the layer and publishes it through renderTex, which
 * the tools observe. The cache is refreshed after a clear, a restore and a pointer release, and
 * refills the layer when that has to be created again.
 */
#include "game/painting/CanvasPainter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/painting/BrushTool.h"
#include "game/painting/InputService.h"
#include "game/painting/PaintLayerSize.h"
#include "game/painting/StrokeRecorder.h"
#include "game/state/Player.h"
#include "game/ui/Highlighted.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(CanvasPainter, Behaviour) {
    t.Field("brushmongerAnim", &CanvasPainter::brushmongerAnim);
    t.Field("paintBrushToggle", &CanvasPainter::paintBrushToggle);
    t.Field("sprayBrushToggle", &CanvasPainter::sprayBrushToggle);
    t.Field("lazyBrushToggle", &CanvasPainter::lazyBrushToggle);
    t.Field("paintBrushTool", &CanvasPainter::paintBrushTool);
    t.Field("sprayBrushTool", &CanvasPainter::sprayBrushTool);
    t.Field("lazyBrushTool", &CanvasPainter::lazyBrushTool);
    t.Field("portraitAnchor", &CanvasPainter::portraitAnchor);
    t.Field("landscapeAnchor", &CanvasPainter::landscapeAnchor);
    t.Field("portraitCloseButton", &CanvasPainter::portraitCloseButton);
    t.Field("landscapeCloseButton", &CanvasPainter::landscapeCloseButton);
    t.Field("cursorPreview", &CanvasPainter::cursorPreview);
    t.Message("Initialize", &CanvasPainter::Initialize);
    t.Message("Clear", &CanvasPainter::Clear);
    t.Message("FlipCanvas", &CanvasPainter::FlipCanvas);
    t.Message("BeginPainting", &CanvasPainter::BeginPainting);
    t.Message("StopPainting", &CanvasPainter::StopPainting);
}

namespace {

// These settings match BrushTool::GetTemporary, which makes the tools' targets of the layer's
// size; keep the two in step.
constexpr RenderTextureDescriptor LayerDescriptor(int width, int height) {
    return {.width = width, .height = height, .depthBits = 24, .format = RenderTextureFormat::ARGB32,
            .wrapMode = TextureWrapMode::Clamp, .filterMode = FilterMode::Point};
}

// Switches the highlight marker of a tool toggle on or off (a toggle may have none).
void SetHighlight(Toggle* toggle, bool on) {
    Highlighted* marker = toggle->GetComponent<Highlighted>();
    if (!marker) return;
    if (on) marker->Highlight();
    else marker->UnHighlight();
}

} // namespace

// Fractions are cut off and each side is at least 1, so a missing or collapsed rectangle still
// gives a valid texture size: 640.7 x 0 becomes 640 x 1.
glm::ivec2 CanvasPainter::CanvasPixels() const {
    RectTransform* rt = rectTransform.Get();
    if (!rt) rt = dynamic_cast<RectTransform*>(transform());
    glm::vec2 size = rt ? rt->rect().size() : glm::vec2(1.0f);
    return {std::max(static_cast<int>(size.x), 1), std::max(static_cast<int>(size.y), 1)};
}

bool CanvasPainter::IsSprayBrushEnabled() const { return sprayBrushToggle && sprayBrushToggle->IsInteractable(); }

bool CanvasPainter::IsLazyBrushEnabled() const { return lazyBrushToggle && lazyBrushToggle->IsInteractable(); }

// Entry k has side 2(k + 1), so this finds the entry whose side is the size rounded down to even.
// Size 9 gives 9 / 2 - 1 = 3, with side 8, and size 81 gives 39, with side 80. The clamp catches
// the -1 that size 1 would give.
int CanvasPainter::CursorBufferIndex(float size) {
    return std::clamp(static_cast<int>(size) / 2 - 1, 0, CursorBufferSize - 1);
}

void CanvasPainter::Initialize() {
    for (int k = 0; k < CursorBufferSize; ++k) {
        int side = 2 * (k + 1);
        cursorBuffer[static_cast<size_t>(k)] = std::make_shared<RenderTexture>(side, side, 24, RenderTextureFormat::ARGB32);
        cursorBuffer[static_cast<size_t>(k)]->Create();
    }

    clearShader = Material::Create("Hidden/ClearShader");
    rectTransform = dynamic_cast<RectTransform*>(transform());
    // The canvas image takes its size from data; the paint layer has the image's size.
    if (auto size = PaintLayerSize::Load(); !size)
        Log::Error("CanvasPainter: {}", size.message());
    else if (RectTransform* rt = rectTransform.Get())
        rt->SetSize({static_cast<float>(size->width), static_cast<float>(size->height)});
    rawImage = GetComponent<RawImage>();
    currentTool = paintBrushTool;

    // Measured after the size from data has been applied, so that the cache matches the layer
    // MakePaintLayer later creates from the same rectangle.
    glm::ivec2 px = CanvasPixels();
    canvasCache = std::make_shared<Texture2D>(px.x, px.y);

    brushSize.Add([this](float) { ResizePreview(); }, this);
    ResizePreview();

    // Only a toggle going on selects a tool; one going off needs no handling because SetTool
    // deactivates the old tool itself.
    auto follow = [this](Toggle* toggle, Ref<BrushTool> tool) {
        if (!toggle) return;
        toggle->onValueChanged.AddListener([this, tool](bool on) {
            if (on && tool) SetTool(tool.Get());
        }, this);
    };
    follow(paintBrushToggle.Get(), paintBrushTool);
    follow(sprayBrushToggle.Get(), sprayBrushTool);
    follow(lazyBrushToggle.Get(), lazyBrushTool);

    // This texture stays until the next brush size change, when ResizePreview puts a buffer entry
    // in its place.
    if (RawImage* preview = cursorPreview.Get())
        preview->texture = std::make_shared<RenderTexture>(163, 163, 0, RenderTextureFormat::ARGB32);

    // Tools subscribe to renderTex in Construct, so this goes before the player hook below, which
    // may already make a paint layer.
    BroadcastMessage("Construct");

    // The extra brushes start locked. Locking them after the player hook would undo the tools a
    // continued act has just enabled.
    if (Toggle* t = lazyBrushToggle.Get()) t->SetInteractable(false);
    if (Toggle* t = sprayBrushToggle.Get()) t->SetInteractable(false);
    // A continued act restored before this screen started puts its tools and easel painting here.
    if (Player* player = Player::Instance()) player->OnPainterInitialized(*this);
}

void CanvasPainter::MakePaintLayer(MeshRenderer* worldMesh, bool createWorldCanvas) {
    glm::ivec2 px = CanvasPixels();
    // Setting the value tells the tools about the new layer. It comes before the mesh check, so
    // there is a layer to paint on even without a mesh to show it.
    renderTex.SetValue(std::make_shared<RenderTexture>(LayerDescriptor(px.x, px.y)));
    if (RawImage* image = rawImage.Get()) image->texture = renderTex.Value();

    if (!worldMesh || !worldMesh->material) {
        Log::Warning("CanvasPainter: no canvas mesh material to show the painting on");
        canvasRenderTex.reset();
        return;
    }
    // A mesh that already shows this painter's canvas keeps its original base texture.
    const std::shared_ptr<Texture>& shown = worldMesh->material->mainTexture();
    // The painter's own output must not become the base, or ComposeWorldCanvas would read
    // canvasRenderTex while drawing into it.
    if (!canvasRenderTex || shown != canvasRenderTex) targetCanvas = shown;
    canvasRenderTex = std::make_shared<RenderTexture>(
        RenderTextureDescriptor{.width = px.x, .height = px.y, .depthBits = 24, .wrapMode = TextureWrapMode::Clamp});
    if (createWorldCanvas) canvasRenderTex->Create();
    worldMesh->material->SetMainTexture(canvasRenderTex);
}

void CanvasPainter::NewPainting(MeshRenderer* worldMesh) {
    Log::Info("Making new painting!");
    MakePaintLayer(worldMesh, true);
    // Clear does the rest: it whitens the layer, composes the mesh texture, replaces the stroke
    // record and fills the cache.
    Clear();
}

void CanvasPainter::NewPainting(MeshRenderer* worldMesh, Texture* fromSource, std::shared_ptr<StrokeRecorder> strokeRecord) {
    MakePaintLayer(worldMesh, false);
    if (fromSource) Graphics::Blit(fromSource, renderTex.Value().get());
    ComposeWorldCanvas();
    strokeRecorder = std::move(strokeRecord);
    // The cache must hold the restored picture, or a lost paint layer would come back blank.
    RefreshCache();
}

// Before a paint layer exists this returns early and leaves the stroke record as it was.
void CanvasPainter::Clear() {
    RenderTexture* layer = renderTex.Value().get();
    if (!layer || !clearShader) return;
    {
        // The braces limit this scope to the one blit; ComposeWorldCanvas opens its own.
        RenderTexture::ActiveScope keep;
        Graphics::Blit(Texture2D::whiteTexture().get(), layer, clearShader.get(), 0);
    }
    ComposeWorldCanvas();
    // A new recorder is made instead of emptying the old one, so a holder of the pointer from
    // ReadStrokeRecord keeps its strokes.
    strokeRecorder = std::make_shared<StrokeRecorder>();
    RefreshCache();
}

void CanvasPainter::RefreshCache() {
    RenderTexture* layer = renderTex.Value().get();
    if (!layer || !canvasCache) return;
    // The rectangle comes from the cache, which Initialize sized from the same canvas rectangle as
    // the layer.
    canvasCache->ReadFrom(layer, {0, 0, canvasCache->width(), canvasCache->height()});
}

// One material does two jobs: pass 0 whitens the layer in Clear, and pass 1 puts the layer over
// the base texture here. The layer is bound on each call because NewPainting may have replaced it.
void CanvasPainter::ComposeWorldCanvas() {
    if (!canvasRenderTex || !clearShader || !renderTex.Value()) return;
    RenderTexture::ActiveScope keep;
    clearShader->SetTexture("_PaintTex", renderTex.Value());
    Graphics::Blit(targetCanvas.get(), canvasRenderTex.get(), clearShader.get(), 1);
}

void CanvasPainter::BeginPainting() {
    if (BrushTool* tool = currentTool.Get()) tool->Activate(brushmongerAnim.Get());
    if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("Portrait", isPortrait);
}

void CanvasPainter::StopPainting() {
    if (BrushTool* tool = currentTool.Get()) tool->Deactivate();
}

// Keeps the image's size across the move. With both anchors on one point sizeDelta is the full
// size, so a canvas measured as 400 x 300 before the reparenting gets exactly that, whatever the
// anchor's own size.
void CanvasPainter::MoveUnder(RectTransform* anchor) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !anchor) return;
    glm::vec2 size = rt->rect().size();
    rt->SetParent(anchor, false);
    // Anchored at the parent's pivot with no offset: local position zero, same size.
    rt->anchorMin = rt->anchorMax = anchor->pivot;
    rt->anchoredPosition = glm::vec2(0.0f);
    rt->sizeDelta = size;
    rt->localPosition = glm::vec3(0.0f);
    rt->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The orientation changes by moving the image under the other anchor; this method neither resizes
// nor redraws the paint layer.
void CanvasPainter::FlipCanvas() {
    isPortrait = !isPortrait;
    MoveUnder(isPortrait ? portraitAnchor.Get() : landscapeAnchor.Get());
    if (Button* b = portraitCloseButton.Get()) b->gameObject()->SetActive(isPortrait);
    if (Button* b = landscapeCloseButton.Get()) b->gameObject()->SetActive(!isPortrait);
    if (BrushTool* tool = currentTool.Get()) tool->OnCanvasFlipChange(isPortrait);
    if (Animator* anim = brushmongerAnim.Get()) anim->SetBool("Portrait", isPortrait);
}

// The old tool stops before the new one starts, so two tools do not follow the painter at once. A
// call with the tool already active restarts it, which can happen when Update selects a tool and
// the toggle it then switches on calls back here.
void CanvasPainter::SetTool(BrushTool* tool) {
    if (!tool) return;
    if (BrushTool* old = currentTool.Get(); old && old->isActive()) old->Deactivate();
    currentTool = tool;
    tool->Activate(brushmongerAnim.Get());
    UpdateCursorPreview();
}

// With highlight false, a marker that is already on stays on.
void CanvasPainter::EnableSprayTool(bool highlight) {
    Toggle* t = sprayBrushToggle.Get();
    if (!t) return;
    t->SetInteractable(true);
    if (highlight) SetHighlight(t, true);
}

void CanvasPainter::EnableLazyBrushTool(bool highlight) {
    Toggle* t = lazyBrushToggle.Get();
    if (!t) return;
    t->SetInteractable(true);
    if (highlight) SetHighlight(t, true);
}

// A locked brush that is current remains the current tool here; the change to the basic brush is
// made in OnEnable.
void CanvasPainter::DisableExtraBrushes() {
    for (Toggle* t : {sprayBrushToggle.Get(), lazyBrushToggle.Get()}) {
        if (!t) continue;
        t->SetInteractable(false);
        SetHighlight(t, false);
    }
}

// Reads the layer itself and not the cache, so paint added since the last pointer release is
// included.
std::shared_ptr<Texture2D> CanvasPainter::GetCanvasCopy() {
    RenderTexture* layer = renderTex.Value().get();
    if (!layer) return nullptr;
    auto copy = std::make_shared<Texture2D>(layer->width(), layer->height());
    copy->ReadFrom(layer, {0, 0, layer->width(), layer->height()});
    return copy;
}

// Afterwards the painter has no record, and tools are handed a null recorder until Clear or
// NewPainting supplies one.
std::shared_ptr<StrokeRecorder> CanvasPainter::TakeStrokeRecord() {
    std::shared_ptr<StrokeRecorder> taken = std::move(strokeRecorder);
    strokeRecorder.reset();
    return taken;
}

// The buffer entry is stretched over a rectangle twice the brush size: size 9 shows the 8 x 8
// entry in an 18 x 18 rectangle.
void CanvasPainter::ResizePreview() {
    RawImage* preview = cursorPreview.Get();
    if (!preview) return;
    preview->texture = cursorBuffer[static_cast<size_t>(CursorBufferIndex(brushSize.Value()))];
    if (auto* rt = dynamic_cast<RectTransform*>(preview->transform())) rt->SetSize(glm::vec2(2.0f * brushSize.Value()));
    UpdateCursorPreview();
}

void CanvasPainter::UpdateCursorPreview() {
    RawImage* preview = cursorPreview.Get();
    if (!preview || !preview->texture) return;
    auto* target = dynamic_cast<RenderTexture*>(preview->texture.get());
    if (BrushTool* tool = currentTool.Get(); tool && target) tool->RenderCursor(target, brushSize.Value());
}

// The stored frame starts out empty, so the very first call takes a sample whatever the frame
// number. Later calls in that frame get the same sample, which keeps the painter and its tools in
// agreement about presses and releases.
const PointerSample& CanvasPainter::pointer() {
    if (pointerFrame_ != Time::frameCount) {
        InputService* input = InputService::Instance();
        if (input) input->SampleInto(pointer_);
        else pointer_ = PointerSample{};
        pointerFrame_ = Time::frameCount;
    }
    return pointer_;
}

void CanvasPainter::OnEnable() {
    // A press already held when the screen opens did not start on the canvas, so LateUpdate
    // withholds drawing until it is released.
    isWaitingForProperClick = pointer().held;
    Log::Info("isWaitingForProperClick: {}", isWaitingForProperClick ? "True" : "False");
    BrushTool* tool = currentTool.Get();
    if (!tool) return;
    // Switching the basic toggle on selects its tool through the listener added in Initialize,
    // which is why currentTool is read again below.
    auto fallBack = [this](Toggle* extra) {
        if (extra) extra->SetIsOn(false);
        if (Toggle* basic = paintBrushToggle.Get()) basic->SetIsOn(true);
    };
    if (tool == sprayBrushTool.Get() && !IsSprayBrushEnabled()) fallBack(sprayBrushToggle.Get());
    else if (tool == lazyBrushTool.Get() && !IsLazyBrushEnabled()) fallBack(lazyBrushToggle.Get());
    if (BrushTool* now = currentTool.Get()) now->OnCanvasFlipChange(isPortrait);
}

void CanvasPainter::Update() {
    InputService* input = InputService::Instance();
    if (input) {
        auto select = [this](Toggle* toggle, BrushTool* tool) {
            SetTool(tool);
            if (toggle) toggle->SetIsOn(true);
        };
        // The comparison with the current tool keeps a repeated key press from restarting the tool
        // in use.
        if (input->GetButtonDown("Tool1") && currentTool.Get() != paintBrushTool.Get()) {
            select(paintBrushToggle.Get(), paintBrushTool.Get());
        } else if (input->GetButtonDown("Tool2") && IsSprayBrushEnabled() && currentTool.Get() != sprayBrushTool.Get()) {
            select(sprayBrushToggle.Get(), sprayBrushTool.Get());
        } else if (input->GetButtonDown("Tool3") && IsLazyBrushEnabled() && currentTool.Get() != lazyBrushTool.Get()) {
            select(lazyBrushToggle.Get(), lazyBrushTool.Get());
        }
    }
    // The preview texture assigned in Initialize is not created there, so it is created here, as
    // is a buffer entry that no longer exists on the GPU.
    if (RawImage* preview = cursorPreview.Get())
        if (auto* target = dynamic_cast<RenderTexture*>(preview->texture.get()); target && !target->IsCreated()) target->Create();
}

void CanvasPainter::LateUpdate() {
    if (!InputService::Instance()) return;
    const PointerSample& sample = pointer();

    // Scrolling moves the slider and not brushSize, so the handle and the brush stay in step:
    // CanvasPainterUI turns the slider's value into the size, and a scroll of 1 from value 4 to 5
    // takes it from 9 to 11. The slider is searched for below the grandparent, so the hierarchy
    // has to keep it there.
    if (float scroll = sample.scrollDelta.y; scroll != 0.0f) {
        GameObject* parent = gameObject()->ParentObject();
        GameObject* grandparent = parent ? parent->ParentObject() : nullptr;
        if (Slider* slider = grandparent ? grandparent->GetComponentInChildren<Slider>() : nullptr)
            slider->SetValue(slider->value() + scroll);
    }

    RenderTexture* layer = renderTex.Value().get();
    // A layer that is not created is either new or has lost its pixels, and is filled from the
    // cache. This must precede RefreshCache and the tool's drawing, or the cache would be
    // overwritten from an empty layer.
    if (layer && !layer->IsCreated()) {
        Log::Info("CREATING");
        layer->Create();
        if (canvasCache) Graphics::CopyTexture(canvasCache.get(), layer);
    }

    const bool released = sample.up;
    if (released) RefreshCache();

    // The frame of the release itself passes on to the tool, which still sees up set in its
    // sample. Earlier frames end here, without drawing or composing.
    if (isWaitingForProperClick) {
        if (!released) return;
        isWaitingForProperClick = false;
    }

    if (RectTransform* rt = rectTransform.Get()) {
        if (auto local = rt->ScreenPointToLocal(sample.position); local)
            if (BrushTool* tool = currentTool.Get()) tool->DrawUpdate(*local, rt->rect().size(), strokeRecorder.get(), sample);
    }

    // Comes last so that the mesh shows what the tool painted in this frame.
    ComposeWorldCanvas();
}

} // namespace bm
