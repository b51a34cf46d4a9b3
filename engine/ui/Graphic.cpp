/*
 * Tints a rectangle with a colour that can fade over time. A cross-fade call records start, target
 * and duration, Update advances it through TickFade, and EffectiveColor multiplies the result into
 * the mesh colour. The element's own colour is left untouched by fades.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(Graphic, Behaviour) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetRendererColor(const Color& c) {
    rendererColor_ = c;
    // Zero duration ends a running fade, which would otherwise overwrite this colour on the next
    // tick.
    fadeDuration_ = 0.0f;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = rendererColor_.a;
    if (duration <= 0.0f) {
        SetRendererColor(to);
        return;
    }
    // Starting from the colour shown now lets a new fade interrupt another without a jump.
    fadeFrom_ = rendererColor_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // During a fade, rgb comes from its target, so a colour fade still reaches that rgb, now over
    // the new duration.
    Color to = IsFading() ? fadeTo_ : rendererColor_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::TickFade(float dt, float unscaledDt) {
    if (!IsFading()) return;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDt : dt;
    // With a duration of 0.25 and 0.1 elapsed, t is 0.4. The IsFading check above rules out
    // division by zero.
    float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    rendererColor_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1.0f) fadeDuration_ = 0.0f;
}

void Graphic::Update() { TickFade(Time::deltaTime, Time::unscaledDeltaTime); }

Color Graphic::EffectiveColor() const {
    Color c{color.r * rendererColor_.r, color.g * rendererColor_.g, color.b * rendererColor_.b, color.a * rendererColor_.a};
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    // Cleared before the null check, so an object without a RectTransform yields an empty mesh
    // rather than its old one.
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = EffectiveColor();
    mesh.AddQuad({{r.x, r.y}, {0, 0}, c}, {{r.x, r.y + r.height}, {0, 1}, c}, {{r.x + r.width, r.y + r.height}, {1, 1}, c},
                 {{r.x + r.width, r.y}, {1, 0}, c});
}

} // namespace bm
