/*
 * Lets a finished painting go further only while there is a wall slot to hang it in. The slots are
 * searched afresh on each click, so paintings hung or taken down since the last click are taken
 * into account, and a refusal changes no painting.
 */
#include "game/painting/CanvasPainterOkButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/agents/InteractablePainting.h"

namespace bm {

BM_REGISTER_COMPONENT(CanvasPainterOkButton, Behaviour) {}

bool CanvasPainterOkButton::AnyFreeWallSlot() {
    for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
        if (!slot->container.hasPainting()) return true;
    return false;
}

void CanvasPainterOkButton::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { OnClick(); }, this);
}

void CanvasPainterOkButton::OnClick() {
    if (!AnyFreeWallSlot()) {
        if (auto* anim = GetComponent<Animator>()) anim->SetTrigger("Shake");
        return;
    }
    gameObject()->SendMessageUpwards("OnDoneButtonPressed", {}, true);
    gameObject()->SendMessageUpwards("PlayCompleteSound", {}, true);
}

} // namespace bm
