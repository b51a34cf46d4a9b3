/*
 * Switches a graphic on or off to match the Selectable found at or above it; without a Selectable
 * the graphic is hidden.
 */
#include "game/ui/HideIfNonInteractable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace bm {

BM_REGISTER_COMPONENT(HideIfNonInteractable, Behaviour) { t.Message("UpdateVisibility", &HideIfNonInteractable::UpdateVisibility); }

void HideIfNonInteractable::OnEnable() { UpdateVisibility(); }

void HideIfNonInteractable::UpdateVisibility() {
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Selectable* control = GetComponentInParent<Selectable>();
    // Only the graphic is disabled; the object stays active.
    graphic->SetEnabled(control && control->IsInteractable());
}

} // namespace bm
