/*
 * Keeps a tool subscribed to its painter's values: the paint layer from Construct until OnDestroy,
 * and the colour and brush size between Activate and Deactivate. Listener ids are kept so that a
 * subscription can be removed before the next one is added, with 0 standing for none. Construct
 * has to come before Activate, which needs the painter it finds.
 */
#include "game/painting/BrushTool.h"

#include "engine/core/Reflection.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/painting/CanvasPainter.h"

namespace bm {

BM_REGISTER_COMPONENT(BrushTool, Behaviour) { t.Message("Construct", &BrushTool::Construct); }

void BrushTool::Construct() {
    // When Construct runs again, the listener on the earlier painter goes first, or one layer
    // change would reach this tool twice.
    if (CanvasPainter* old = canvasPainter.Get(); old && renderTexListener_) old->renderTex.Remove(renderTexListener_);
    canvasPainter = GetComponent<CanvasPainter>();
    renderTexListener_ = 0;
    if (!canvasPainter) {
        Log::Error("{}: no CanvasPainter on \"{}\"", TypeName(), gameObject()->name);
        return;
    }
    renderTexListener_ = canvasPainter->renderTex.Add([this](std::shared_ptr<RenderTexture> tex) { OnRenderTextureUpdate(std::move(tex)); }, this);
}

void BrushTool::OnRenderTextureUpdate(std::shared_ptr<RenderTexture> tex) { canvasTexture = std::move(tex); }

void BrushTool::Activate(Animator* anim) {
    CanvasPainter* painter = canvasPainter.Get();
    if (!painter) {
        Log::Error("{}: activated before it was constructed", TypeName());
        return;
    }
    // A second Activate without a Deactivate must not leave the first pair of listeners behind,
    // because their ids are overwritten next.
    StopListening();
    colorListener_ = painter->color.Add([this](Color c) { OnColorChange(c); }, this);
    sizeListener_ = painter->brushSize.Add([this](float s) { OnBrushSizeChange(s); }, this);
    auto* image = GetComponent<RawImage>();
    // An image showing something other than a render texture yields null here, and GetTemporary
    // then makes a 1 x 1 target.
    canvasTexture = image ? std::dynamic_pointer_cast<RenderTexture>(image->texture) : nullptr;
    active_ = true;
    OnActivate(anim);
    OnColorChange(painter->color.Value());
    OnBrushSizeChange(painter->brushSize.Value());
}

void BrushTool::Deactivate() {
    StopListening();
    active_ = false;
    OnDeactivate();
}

void BrushTool::StopListening() {
    if (CanvasPainter* painter = canvasPainter.Get()) {
        if (colorListener_) painter->color.Remove(colorListener_);
        if (sizeListener_) painter->brushSize.Remove(sizeListener_);
    }
    colorListener_ = sizeListener_ = 0;
}

void BrushTool::DrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder, const PointerSample& pointer) {
    OnDrawUpdate(canvasMousePos, rectSize, strokeRecorder, pointer);
}

std::shared_ptr<RenderTexture> BrushTool::GetTemporary() const {
    int w = canvasTexture ? canvasTexture->width() : 1;
    int h = canvasTexture ? canvasTexture->height() : 1;
    return RenderTexture::GetTemporary({.width = w, .height = h, .depthBits = 24, .format = RenderTextureFormat::ARGB32,
                                        .wrapMode = TextureWrapMode::Clamp, .filterMode = FilterMode::Point});
}

void BrushTool::OnDestroy() {
    // The callbacks capture a raw this, so none of them may stay registered after the tool is
    // gone.
    StopListening();
    if (CanvasPainter* painter = canvasPainter.Get(); painter && renderTexListener_) painter->renderTex.Remove(renderTexListener_);
    renderTexListener_ = 0;
}

} // namespace bm
