/*
 * Polls once a frame and opens a visit to the easel when the screen holds no session. The panel is
 * pushed before the session begins, and an open session makes later updates return early.
 */
#include "game/painting/EaselRoom.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/agents/InteractableEasel.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(EaselRoom, Behaviour) {
    t.Field("easel", &EaselRoom::easel);
    t.Field("painter", &EaselRoom::painter);
}

void EaselRoom::Update() {
    UISystem* ui = UISystem::instance();
    InteractableEasel* e = easel.Get();
    // Without a UI or an easel the room waits and looks again next frame.
    if (!ui || !e) return;
    CanvasPainterUI* screen = ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, false);
    if (!screen) {
        // Disabling the component stops further updates, so this is not logged every frame.
        Log::Error("EaselRoom: the UI has no easel screen");
        SetEnabled(false);
        return;
    }
    if (screen->session) return;
    ui->PushPanelState(UISystem::Panel::EASEL);
    AgentInteractionContext context;
    context.agent = painter;
    // The screen pops its own panel when a visit ends; the next frame opens another.
    screen->BeginSession(context, e, [](const InteractableEasel::CompletionResult&) {});
}

} // namespace bm
