/*
 * Looks for the UI system once, in Start, without retrying: if there is none, it logs an error and
 * pushes nothing.
 */
#include "game/ui/OpenPanelOnStart.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(OpenPanelOnStart, Behaviour) { t.Field("panel", &OpenPanelOnStart::panel); }

void OpenPanelOnStart::Start() {
    UISystem* ui = UISystem::instance();
    if (!ui) {
        Log::Error("OpenPanelOnStart on {}: no UI system; the panel stays closed", gameObject()->name);
        return;
    }
    ui->PushPanelState(panel);
}

} // namespace bm
