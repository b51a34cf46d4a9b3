#pragma once
// BrushTool: the base of the tools that turn pointer movement over the canvas into paint on
// the CanvasPainter's paint layer. A tool sits on the canvas image's object next to its
// painter, follows the painter's paint layer from Construct on, and its colour and brush
// size while it is the active tool (between Activate and Deactivate). The painter calls
// DrawUpdate once per frame with the pointer in canvas pixels (origin lower left) and the
// frame's pointer sample; tools read the pointer from there, never from the input service.
//
// Subclasses replace the hooks below; Start and Update are the first-frame and per-frame
// hooks.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/painting/PointerSample.h"

#include <glm/glm.hpp>

#include <memory>

namespace bm {

class Animator;
class CanvasPainter;
class RenderTexture;
class StrokeRecorder;
class Texture2D;

class BrushTool : public Behaviour {
public:
    Ref<CanvasPainter> canvasPainter;
    std::shared_ptr<RenderTexture> canvasTexture;

    // Finds the painter on this object and follows its paint layer ("Construct" message).
    virtual void Construct();
    virtual void OnCanvasFlipChange(bool isPortrait) = 0;
    virtual void OnRenderTextureUpdate(std::shared_ptr<RenderTexture> tex);
    virtual void OnActivate(Animator* brushmongerAnim) = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnColorChange(Color newColor) = 0;
    virtual void OnBrushSizeChange(float newSize) = 0;
    // Draws the brush outline into `target` (the cursor preview).
    virtual void RenderCursor(RenderTexture* target, float cursorSize) = 0;
    // The cursor drawn from `cursorSample`, read back into a readable texture of `size`.
    virtual std::shared_ptr<Texture2D> GetCursorImage(glm::vec2 size, Texture2D* cursorSample) = 0;
    virtual void OnDrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder,
                              const PointerSample& pointer) = 0;

    // Follows the painter's colour and brush size, binds the paint layer shown by the raw
    // image on this object, calls OnActivate and pushes the current colour and size once.
    void Activate(Animator* anim);
    // Stops following colour and size, then OnDeactivate.
    void Deactivate();
    void DrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder, const PointerSample& pointer);
    // A pooled target of the paint layer's size (24-bit depth, clamp, point filtering); the caller releases it.
    std::shared_ptr<RenderTexture> GetTemporary() const;

    bool isActive() const { return active_; }

    void OnDestroy() override;

private:
    void StopListening();

    ListenerId colorListener_ = 0;
    ListenerId sizeListener_ = 0;
    ListenerId renderTexListener_ = 0;
    bool active_ = false;
};

} // namespace bm
