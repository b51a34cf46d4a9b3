/*
 * Polls the input service every frame and, when Fire1 goes down within the slider's rect, turns
 * the pointer's position into a fraction along the slider's direction and sets the value from it.
 * Awake finds the slider on the same object; without one, Update does nothing.
 */
#include "game/ui/SliderExtra.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/painting/InputService.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(SliderExtra, Behaviour) {}

void SliderExtra::Awake() { slider.Reset(GetComponent<Slider>()); }

void SliderExtra::Update() {
    Slider* s = slider.Get();
    InputService* input = InputService::Instance();
    if (!s || !input || !input->GetButtonDown("Fire1")) return;
    auto* rt = dynamic_cast<RectTransform*>(s->transform());
    if (!rt) return;
    auto local = rt->ScreenPointToLocal(glm::vec2(input->mousePosition()));
    Rect r = rt->rect();
    // Ruling out an empty rect here keeps the divisions below from dividing by zero.
    if (!local || !r.Contains(*local) || r.width <= 0 || r.height <= 0) return;
    float x = local->x - r.x, y = local->y - r.y, t = 0.0f;
    switch (s->direction) {
    case SliderDirection::LeftToRight: t = x / r.width; break;
    case SliderDirection::RightToLeft: t = 1.0f - x / r.width; break;
    case SliderDirection::BottomToTop: t = y / r.height; break;
    case SliderDirection::TopToBottom: t = 1.0f - y / r.height; break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // RightToLeft, width 200, x 50: t is 1 - 0.25 = 0.75, so a 0..10 slider goes to 7.5.
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
}

} // namespace bm
