#pragma once
// AgentStateSequence: runs its states one after another, each as if it were on the stack.
// A member is dropped when it finishes, so the sequence runs once; left and entered again
// it resumes at the member that was current. It ends in the late step in which its last
// member ends (an empty sequence at its first late step).

#include "game/agents/AgentActionSystem.h"

#include <deque>
#include <vector>

namespace bm {

class AgentStateSequence : public AgentActionSystem::State {
public:
    std::deque<AgentActionSystem::StatePtr> stateList;
    bool shouldIterate = false;

    explicit AgentStateSequence(const std::vector<AgentActionSystem::StatePtr>& states) : stateList(states.begin(), states.end()) {}

    bool Update(Context& context) override;
    bool FixedUpdate(Context& context) override;
    bool LateUpdate(Context& context) override;
    void OnEnter(Context& context) override;
    void OnLeave(Context& context) override;
};

} // namespace bm
