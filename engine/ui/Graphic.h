#pragma once
// Graphic: a visible UI element (Image, RawImage, Text). It draws its mesh in its rect, tinted
// by `color`, by its renderer colour (what cross-fades and selectable transitions change) and
// by the alpha of the canvas groups above it. A raycast target is hit by the pointer wherever
// its rect is (not clipped away by a RectMask, not under a canvas group that lets rays through).
//
//   image->CrossFadeAlpha(0.0f, 0.25f, true);   // fade out over a quarter second of real time

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/UIMesh.h"

#include <glm/glm.hpp>

namespace bm {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest active and enabled canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    // Renderer colour: starts white; cross-fades move it over time.
    const Color& rendererColor() const { return rendererColor_; }
    void SetRendererColor(const Color& c);
    // Fades the renderer alpha to `alpha` over `duration` seconds (game time, or real time if
    // ignoreTimeScale). A zero duration sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the renderer colour (rgb, and alpha when useAlpha) to `target`.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    bool IsFading() const { return fadeDuration_ > 0.0f && fadeElapsed_ < fadeDuration_; }
    // Advances a running fade (called from Update; exposed for the UI's own steps).
    void TickFade(float dt, float unscaledDt);

    // color × renderer colour × canvas-group alpha: what the mesh is multiplied with.
    Color EffectiveColor() const;

    // Builds the mesh in local coordinates.
    virtual void PopulateMesh(UIMesh& mesh);
    // Whether a local point inside the rect counts as a hit (all of the rect by default).
    virtual bool IsRaycastLocationValid(glm::vec2 /*localPoint*/) const { return true; }

    void Update() override;

private:
    Color rendererColor_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = false;
};

} // namespace bm
