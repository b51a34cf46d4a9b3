#pragma once
// AgentInteractionContext: what an interactable gets when a character uses it ("OnAgentInteract"):
// the character's transform and the queue of its current interaction, into which the
// interactable appends the states that do the work. The queue is held weakly: the states it
// holds keep their context, and the interaction state that runs the queue owns it.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/agents/AgentActionQueue.h"

#include <memory>

namespace bm {

struct AgentInteractionContext {
    Ref<Transform> agent;
    std::weak_ptr<AgentActionQueue> actionQueue;
};

} // namespace bm
