/*
 * Sizes a child rect as a share of its own rect, whenever the value is set and once at start.
 */
#include "game/ui/ProgressBar.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace bm {

// Friend of ProgressBar, so it can hand the private member's pointer to the registration below.
struct ProgressBarFields {
    static constexpr float ProgressBar::*delta = &ProgressBar::delta_;
};

BM_REGISTER_COMPONENT(ProgressBar, Behaviour) {
    t.Field("horizontal", &ProgressBar::horizontal);
    t.Field("delta", ProgressBarFields::delta);
}

void ProgressBar::Start() {
    outer.Reset(dynamic_cast<RectTransform*>(transform()));
    inner.Reset(transform()->childCount() > 0 ? dynamic_cast<RectTransform*>(transform()->GetChild(0)) : nullptr);
    SetDelta(delta_);
}

void ProgressBar::SetDelta(float value) {
    // Stored before the rects are checked, so a value set before Start is applied by Start. With a
    // width of 200, 0.25 gives a fill of 50.
    delta_ = value;
    RectTransform* in = inner.Get();
    RectTransform* out = outer.Get();
    if (!in || !out) return;
    glm::vec2 size = out->size();
    in->SetSize(horizontal ? glm::vec2(size.x * delta_, size.y) : glm::vec2(size.x, size.y * delta_));
}

} // namespace bm
