#pragma once
// Slider: a value between minValue and maxValue (whole numbers if asked), shown by a fill
// rect and a handle rect, set by pressing or dragging anywhere along it. The fill and the
// handle are anchored in their parents' rects at the normalised value along the direction.
// Changing the value raises onValueChanged(value).

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace bm {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const;
    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // 0 for horizontal directions, 1 for vertical ones.
    int axis() const;
    bool reversed() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    void OnEnable() override;

private:
    friend struct SliderFields;
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float value_ = 0.0f;
};

} // namespace bm
