/*
 * Runs the player's look at the economy overview from the till. OnAgentInteract queues a state
 * whose OnEnter pushes the panel and starts a session; the session's callback pops the panel and
 * sets finished, which LateUpdate reads to end the state. onceInteracted is set only when a
 * session was started, and from then on DoHighlight refuses.
 */
#include "game/agents/InteractableRegister.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/economy/EconomyOverviewUI.h"
#include "game/platform/SteamIntegration.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(InteractableRegister, AgentInteractable) {}

void InteractableRegister::OnSelectBegin() {
    AgentInteractable::OnSelectBegin();
    onceSelected = true;
}

bool InteractableRegister::DoHighlight() {
    if (onceInteracted) return false;
    // Goes through OnSelectBegin, so onceSelected is set here as well.
    OnSelectBegin();
    return true;
}

void InteractableRegister::OnAgentInteract(AgentInteractionContext context) {
    auto queue = context.actionQueue.lock();
    if (!queue) return;
    queue->QueueAction(std::make_shared<AgentInteractionState>(std::move(context), this));
}

void InteractableRegister::AgentInteractionState::OnEnter(Context&) {
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(SteamIntegration::Achivement::EconomyViewed);
    UISystem* ui = UISystem::instance();
    EconomyOverviewUI* overview = nullptr;
    if (ui) {
        ui->PushPanelState(UISystem::Panel::ECONOMY_OVERVIEW);
        overview = ui->GetPanel<EconomyOverviewUI>(UISystem::Panel::ECONOMY_OVERVIEW, false);
    }
    if (!overview) {
        Log::Error("InteractableRegister \"{}\": there is no economy overview (panel ECONOMY_OVERVIEW) to open",
                   register_ ? register_->gameObject()->name : std::string("?"));
        // Undoes the push above, which happens before the panel is looked up.
        if (ui) ui->PopPanelState();
        finished = true;
        return;
    }
    // The panel may close after the character (and this state) is gone.
    std::weak_ptr<State> self = weak_from_this();
    overview->BeginSession(iContext, register_.Get(), [self] {
        // The pop stands outside the state check, so the panel closes even when the state no
        // longer exists.
        if (UISystem* u = UISystem::instance()) u->PopPanelState();
        if (auto state = std::static_pointer_cast<AgentInteractionState>(self.lock())) state->finished = true;
    });
    if (InteractableRegister* r = register_.Get()) r->onceInteracted = true;
}

bool InteractableRegister::AgentInteractionState::LateUpdate(Context&) { return !finished; }

} // namespace bm
