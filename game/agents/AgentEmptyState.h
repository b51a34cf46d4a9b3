#pragma once
// AgentEmptyState: done at its first late step. Waits one frame, and pushed above another
// state makes that one be left and entered again.

#include "game/agents/AgentActionSystem.h"

namespace bm {

class AgentEmptyState : public AgentActionSystem::State {
public:
    bool LateUpdate(Context& context) override;
};

} // namespace bm
