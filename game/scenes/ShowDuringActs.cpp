/*
 * On each LateUpdate, derives alpha and raycast blocking from one test for the act manager, so a
 * hidden group also stops catching clicks.
 */
#include "game/scenes/ShowDuringActs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "game/progression/ActManager.h"

namespace bm {

BM_REGISTER_COMPONENT(ShowDuringActs, Behaviour) {}

void ShowDuringActs::LateUpdate() {
    auto* group = GetComponent<CanvasGroup>();
    if (!group) return;
    const bool inAct = ActManager::inst() != nullptr;
    group->alpha = inAct ? 1.0f : 0.0f;
    group->blocksRaycasts = inAct;
}

} // namespace bm
