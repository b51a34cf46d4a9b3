/*
 * Maps pointer positions to a clamped value, and that value to the anchors of the fill and the
 * handle. A drag runs through UpdateDrag, SetNormalizedValue and SetValue into Set, which stores
 * the value, updates the visuals and then notifies. The visuals write only anchors; the rects'
 * positions follow when layout is next applied.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_ENUM(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});

// A friend of Slider, so it can name the private value_ for the registration below. A value
// written through that pointer bypasses Set, which is why value() clamps on reading and OnEnable
// passes value_ through Set.
struct SliderFields {
    static constexpr float Slider::*value = &Slider::value_;
};

BM_REGISTER_COMPONENT(Slider, Selectable) {
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", SliderFields::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
}

int Slider::axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
bool Slider::reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

float Slider::ClampValue(float v) const {
    // std::clamp requires lo <= hi, so a range with minValue above maxValue is put in order first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return ClampValue(value_); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    bool changed = nv != value_;
    value_ = nv;
    // Runs even if the value is unchanged, since the range or direction may have been edited. It
    // precedes the event, so listeners find the anchors up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (minValue == maxValue) return 0.0f;
    // Inverted ranges work as well: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The result is still rounded for whole numbers: in a range of 0 to 4, t = 0.6 gives 2.4, which is
// stored as 2.
void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Enabling normalises the stored value and places the visuals without raising onValueChanged.
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        // At n = 0.3 the fill covers 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
        if (reversed()) fill->anchorMin[a] = 1.0f - n;
        else fill->anchorMax[a] = n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        float p = reversed() ? 1.0f - n : n;
        // Equal anchors on this axis make the handle's length there its sizeDelta, while it
        // stretches with the parent on the other axis.
        handle->anchorMin[a] = handle->anchorMax[a] = p;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area that maps to the range: the handle's parent, else the fill's parent, else the slider.
    RectTransform* area = nullptr;
    if (handleRect && handleRect->parentRect()) area = handleRect->parentRect();
    else if (fillRect && fillRect->parentRect()) area = fillRect->parentRect();
    else area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    const ScreenProjection* projection = canvas ? canvas->rootCanvas()->hitProjection() : nullptr;
    auto local = area->ScreenPointToLocal(e.position, projection);
    if (!local) return;
    Rect r = area->rect();
    int a = axis();
    float size = r.size()[a];
    if (size <= 0.0f) return;
    // In an area starting at -100 and 200 long, a local position of 50 gives t = 0.75, or a
    // normalised value of 0.25 when reversed.
    float t = std::clamp(((*local)[a] - r.min()[a]) / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base handles selection and the pressed state first; the value then jumps to the pressed
    // point without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

} // namespace bm
