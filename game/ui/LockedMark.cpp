/*
 * Mirrors a control's locked state onto a graphic by polling: both entry points run the same
 * check, which hides the mark when there is no control above.
 */
#include "game/ui/LockedMark.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace bm {

BM_REGISTER_COMPONENT(LockedMark, Behaviour) {}

void LockedMark::OnEnable() { Follow(); }

void LockedMark::LateUpdate() { Follow(); }

void LockedMark::Follow() {
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Selectable* control = GetComponentInParent<Selectable>();
    const bool locked = control && !control->IsInteractable();
    // Switches the graphic, not the object, so LateUpdate keeps running while the mark is hidden.
    if (graphic->enabled() != locked) graphic->SetEnabled(locked);
}

} // namespace bm
