#pragma once
// AgentActionQueue: the state sequence of one interaction of the main character. It starts
// empty; the interactable used appends its own states with QueueAction, and further states
// may be appended while it runs (the easel queues the walk to the wall after its session).

#include "game/agents/AgentStateSequence.h"

namespace bm {

class AgentActionQueue : public AgentStateSequence {
public:
    AgentActionQueue() : AgentStateSequence({}) {}

    // Appends `state` at the end of the queue. A null state is ignored.
    void QueueAction(AgentActionSystem::StatePtr state) {
        if (state) stateList.push_back(std::move(state));
    }
};

} // namespace bm
