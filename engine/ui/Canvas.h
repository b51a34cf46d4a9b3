#pragma once
// Canvas: the root of a UI tree. Every UI element (a game object with a RectTransform and a
// Graphic or a control) belongs to the nearest Canvas above it.
//
//   ScreenSpaceOverlay  drawn over everything. The canvas rect covers the screen; one canvas
//                       unit is scaleFactor pixels, and its world space is screen pixels
//                       (bottom-left origin), so an overlay needs no camera.
//   WorldSpace          the canvas rect sits in the world like any object and is drawn and
//                       hit-tested through the projection of worldCamera.
//
// Scale factor of an overlay (when a reference resolution is set): the screen against the
// reference resolution, blending width and height by matchWidthOrHeight (0 width, 1 height)
// in log space; otherwise the fixed scaleFactor field.
//
// Draw order: canvases by sortingOrder (lower first), then load order; inside a canvas, the
// hierarchy order (a parent before its children, earlier siblings first). Later is in front.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace bm {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Overlay scaling: a zero reference resolution means "use scaleFactor as it is".
    glm::vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    // World-space canvases: the camera that shows them; each layout pass takes its projection.
    Ref<Camera> worldCamera;
    // How that camera projects (or set directly when there is no camera component).
    std::optional<ScreenProjection> projection;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The projection to use for hit tests (null for an overlay).
    const ScreenProjection* hitProjection() const;

    // Scale factor for a screen size under the reference-resolution rule.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

    // The size of the screen in pixels: the size set here if any (tests), else the renderer's
    // screen when it runs, else 1280 x 720.
    static void SetScreenSize(std::optional<glm::vec2> size);
    static glm::vec2 ScreenSize();

    // Fits every root overlay canvas to the screen, runs the layout controllers and brings every
    // rect transform under every canvas up to date. Called once per frame before input is
    // dispatched and before drawing; may be called any time.
    static void UpdateCanvases();
    // Active and enabled root canvases in draw order, into `out` (cleared first; its storage is reused).
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    // Active and enabled graphics under this canvas in draw order (back to front), into `out`
    // (cleared first; its storage is reused).
    void GraphicsInDrawOrder(std::vector<class Graphic*>& out) const;

    // Fits this canvas to the screen (overlay) and lays it out.
    void UpdateLayout();

    void OnEnable() override;
};

} // namespace bm
