#pragma once
// ProgressBar: a fill bar; its first child's rect takes `delta` (0..1) of the own rect's width
// (horizontal) or height.

#include "engine/core/Behaviour.h"

namespace bm {

class RectTransform;

class ProgressBar : public Behaviour {
public:
    bool horizontal = true;
    Ref<RectTransform> inner;
    Ref<RectTransform> outer;

    float delta() const { return delta_; }
    void SetDelta(float value);

    void Start() override;

private:
    friend struct ProgressBarFields;
    float delta_ = 0.0f;
};

} // namespace bm
