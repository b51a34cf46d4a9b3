/*
 * Keeps a wall slot on the player's list of paintings from Start to OnDestroy and runs the
 * player's inspection of it. OnAgentInteract queues a PlayerInteractionState; its OnEnter opens
 * the inspector and hands it a callback, and that callback reaches OnFinished, after which
 * LateUpdate lets the state end. The flag isSomeoneInteracting ties the parts together: the begin
 * and end messages set and clear it, IsInteractable reads it, and OnFinished clears it too.
 */
#include "game/agents/InteractablePainting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/camera/CameraController.h"
#include "game/painting/PaintingInspectorUI.h"
#include "game/painting/Painting.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(InteractablePainting, AgentInteractable) {
    t.Field("cameraViewPoint", &InteractablePainting::cameraViewPoint);
    t.Field("switchFrame", &InteractablePainting::switchFrame);
    t.Field("portraitFrame", &InteractablePainting::portraitFrame);
    t.Field("landscapeFrame", &InteractablePainting::landscapeFrame);
    t.Message("OnAgentBeginInteract", &InteractablePainting::OnAgentBeginInteract);
    t.Message("OnAgentEndInteract", &InteractablePainting::OnAgentEndInteract);
}

void InteractablePainting::Awake() {
    AgentInteractable::Awake();
    container = PaintingContainer(transform());
    UpdateFrame(nullptr);
}

void InteractablePainting::Start() {
    if (Player* p = Player::Instance()) p->CurrentlyInteractiablePaintings.emplace_back(this);
}

void InteractablePainting::OnDestroy() {
    AgentInteractable::OnDestroy();
    // Entries whose reference is already empty are dropped in the same pass.
    if (Player* p = Player::Instance())
        std::erase_if(p->CurrentlyInteractiablePaintings,
                      [this](const Ref<InteractablePainting>& r) { return !r || r.Get() == this; });
}

void InteractablePainting::RegenerateMaterialList() {
    // A slot without a parent falls back to its own object.
    Transform* wall = transform()->parent();
    TakeRenderersUnder(wall ? wall->gameObject() : gameObject());
}

// The begin message sets isSomeoneInteracting when an agent commits, so the slot is already
// refused to others while that agent is still walking to it.
bool InteractablePainting::IsInteractable() const {
    return AgentInteractable::IsInteractable() && container.hasPainting() && !isSomeoneInteracting;
}

void InteractablePainting::UpdateFrame(const Painting* painting) {
    if (!switchFrame) return;
    bool portrait = !painting || painting->isPortrait;
    if (portraitFrame) portraitFrame->SetActive(portrait);
    if (landscapeFrame) landscapeFrame->SetActive(!portrait);
}

void InteractablePainting::OnAgentInteract(AgentInteractionContext context) {
    // The context holds the queue weakly, so it is locked first; the local pointer stays valid
    // after the context is moved into the state.
    auto queue = context.actionQueue.lock();
    if (!context.agent || !context.agent->gameObject()->CompareTag("Player") || !queue) return;
    queue->QueueAction(std::make_shared<PlayerInteractionState>(std::move(context), this));
}

void InteractablePainting::PlayerInteractionState::OnEnter(Context&) {
    UISystem* ui = UISystem::instance();
    PaintingInspectorUI* inspector = ui ? ui->GetPanel<PaintingInspectorUI>(UISystem::Panel::PAINTING_INSPECTOR, false) : nullptr;
    if (!inspector || !painting) {
        // Without an inspector there is nothing to wait for: the artist is not left at the wall.
        Log::Error("InteractablePainting \"{}\": there is no painting inspector (panel PAINTING_INSPECTOR) to open",
                   painting ? painting->gameObject()->name : std::string("?"));
        // The panel has not been pushed yet at this point, so this path only needs OnFinished to
        // free the slot and let LateUpdate return false.
        OnFinished();
        return;
    }
    ui->PushPanelState(UISystem::Panel::PAINTING_INSPECTOR);
    if (CameraController* cam = CameraController::main(); cam && painting->cameraViewPoint.Get())
        cam->PanTowards(*painting->cameraViewPoint.Get(), CameraController::RotationBlendMode::BlendWithPath, 1);
    // The inspector's callback holds the state weakly: it does not keep the state alive, and does
    // nothing once the state is gone.
    std::weak_ptr<PlayerInteractionState> self = std::static_pointer_cast<PlayerInteractionState>(shared_from_this());
    inspector->BeginSession(iContext, painting.Get(), [self] {
        if (auto state = self.lock()) state->OnFinished();
    });
}

bool InteractablePainting::PlayerInteractionState::LateUpdate(Context&) { return !finished; }

void InteractablePainting::PlayerInteractionState::OnFinished() {
    // A second call must not save again or pop another panel.
    if (finished) return;
    if (Player* p = Player::Instance()) p->SaveGame();
    if (painting) painting->isSomeoneInteracting = false;
    // The flag test matters for the early exit in OnEnter, which pushed nothing: with the flag
    // clear, no other panel is popped.
    if (UISystem* ui = UISystem::instance(); ui && HasAny(ui->panelStates, UISystem::Panel::PAINTING_INSPECTOR))
        ui->PopPanelState();
    if (CameraController* cam = CameraController::main()) cam->ResetCam(1);
    finished = true;
}

} // namespace bm
