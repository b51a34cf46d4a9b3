/*
 * Hooks a browser launch onto the sibling Button's click at start; the address is read at click
 * time, so later changes to it count.
 */
#include "game/platform/OpenEulaOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"

namespace bm {

BM_REGISTER_COMPONENT(OpenEulaOnClick, Behaviour) { t.Field("eulaUrl", &OpenEulaOnClick::eulaUrl); }

void OpenEulaOnClick::Start() {
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener([this] { Device::OpenURL(eulaUrl); }, this);
}

} // namespace bm
