/*
 * Turns a click of button 0, or a direct Press call, into onClick while the control is active and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(Button, Selectable) { t.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace bm
