/*
 * Ties a Toggle to the window's full-screen mode in both directions.
 */
#include "game/scenes/FullScreenToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/ui/Toggle.h"

namespace bm {

BM_REGISTER_COMPONENT(FullScreenToggle, Behaviour) {}

void FullScreenToggle::Start() {
    auto* toggle = GetComponent<Toggle>();
    if (!toggle) {
        Log::Error("FullScreenToggle on {}: no Toggle on the same object", gameObject()->name);
        return;
    }
    // Set silently, so that showing the current mode is not taken as a request to change it.
    toggle->SetIsOnWithoutNotify(Device::FullScreen());
    toggle->onValueChanged.AddListener(
        [toggle](bool on) {
            // A refused switch puts the toggle back to the real mode, again without notifying.
            if (!Device::SetFullScreen(on)) toggle->SetIsOnWithoutNotify(Device::FullScreen());
        },
        this);
}

} // namespace bm
