#include "game/agents/InteractableRegister.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(InteractableRegister, AgentInteractable) {}

void InteractableRegister::OnSelectBegin() {
    AgentInteractable::OnSelectBegin();
    onceSelected = true;
}

bool InteractableRegister::DoHighlight() {
    if (onceInteracted) return false;
    OnSelectBegin();
    return true;
}

void InteractableRegister::OnAgentInteract(AgentInteractionContext context) {
    auto queue = context.actionQueue.lock();
    if (!queue) return;
    queue->QueueAction(std::make_shared<AgentInteractionState>(std::move(context), this));
}

void InteractableRegister::AgentInteractionState::OnEnter(Context&) {
    Log::Error("InteractableRegister \"{}\": there is no economy overview (panel ECONOMY_OVERVIEW) to open",
               register_ ? register_->gameObject()->name : std::string("?"));
    finished = true;
}

bool InteractableRegister::AgentInteractionState::LateUpdate(Context&) { return !finished; }

} // namespace bm
