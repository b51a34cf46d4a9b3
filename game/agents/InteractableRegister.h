#pragma once
// InteractableRegister: the till. Using it opens the economy overview (the panel
// ECONOMY_OVERVIEW) until the player closes it; without that panel its interaction state logs
// an error and finishes at once. The sale's ring and animation belong to the RegisterTrigger
// on its model.

#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractable.h"

namespace bm {

class InteractableRegister : public AgentInteractable {
public:
    class AgentInteractionState : public AgentActionSystem::State {
    public:
        AgentInteractionContext iContext;
        Ref<InteractableRegister> register_;
        bool finished = false;

        AgentInteractionState(AgentInteractionContext context, InteractableRegister* r)
            : iContext(std::move(context)), register_(r) {}

        void OnEnter(Context& context) override;
        bool LateUpdate(Context& context) override;
    };

    bool onceSelected = false;   // set the first time it is highlighted
    bool onceInteracted = false; // set the first time the economy overview is opened from it

    // The base highlight, then onceSelected.
    void OnSelectBegin() override;
    // False once the overview was opened from here; otherwise highlights and returns true.
    bool DoHighlight();
    void OnAgentInteract(AgentInteractionContext context) override;
};

} // namespace bm
