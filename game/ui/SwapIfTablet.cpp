/*
 * Asks DeviceLayout once, at start, and switches the two objects to opposite states; an unset
 * reference is skipped, and a later change of layout is not followed.
 */
#include "game/ui/SwapIfTablet.h"

#include "engine/core/Reflection.h"
#include "game/ui/DeviceLayout.h"

namespace bm {

BM_REGISTER_COMPONENT(SwapIfTablet, Behaviour) {
    t.Field("phone", &SwapIfTablet::phone);
    t.Field("tablet", &SwapIfTablet::tablet);
}

void SwapIfTablet::Start() {
    bool isTablet = DeviceLayout::IsTablet();
    if (GameObject* p = phone.Get()) p->SetActive(!isTablet);
    if (GameObject* t = tablet.Get()) t->SetActive(isTablet);
}

} // namespace bm
