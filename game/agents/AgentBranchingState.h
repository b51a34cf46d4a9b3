#pragma once
// AgentBranchingState: on each entry asks `evaluation(false)` and becomes stateA (true) or
// stateB (false); every operation is forwarded to the chosen one.

#include "game/agents/AgentActionSystem.h"

#include <functional>

namespace bm {

class AgentBranchingState : public AgentActionSystem::State {
public:
    AgentActionSystem::StatePtr stateA, stateB;
    std::function<bool(bool)> evaluation;
    AgentActionSystem::StatePtr choice;

    AgentBranchingState(AgentActionSystem::StatePtr a, AgentActionSystem::StatePtr b, std::function<bool(bool)> eval)
        : stateA(std::move(a)), stateB(std::move(b)), evaluation(std::move(eval)) {}

    bool Update(Context& context) override;
    bool FixedUpdate(Context& context) override;
    bool LateUpdate(Context& context) override;
    void OnEnter(Context& context) override;
    void OnLeave(Context& context) override;
};

} // namespace bm
