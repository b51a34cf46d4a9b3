/*
 * Deactivates its listed objects according to the acceptance that EulaButton stores, tested afresh
 * on each enable.
 */
#include "game/platform/HideIfEulaChecked.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/platform/EulaButton.h"

namespace bm {

BM_REGISTER_COMPONENT(HideIfEulaChecked, Behaviour) { t.Field("eulas", &HideIfEulaChecked::eulas); }

void HideIfEulaChecked::OnEnable() {
    // An acceptance given while this component is already enabled takes effect only at its next
    // enabling.
    if (!EulaButton::IsAccepted()) return;
    for (const Ref<GameObject>& e : eulas)
        if (GameObject* go = e.Get()) go->SetActive(false);
}

} // namespace bm
