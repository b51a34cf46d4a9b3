#include "game/agents/AgentBranchingState.h"

namespace bm {

void AgentBranchingState::OnEnter(Context& context) {
    choice = evaluation && evaluation(false) ? stateA : stateB;
    if (choice) choice->OnEnter(context);
}

// A branch without a state to forward to is done at once.
bool AgentBranchingState::Update(Context& context) { return choice ? choice->Update(context) : false; }
bool AgentBranchingState::FixedUpdate(Context& context) { return choice ? choice->FixedUpdate(context) : false; }
bool AgentBranchingState::LateUpdate(Context& context) { return choice ? choice->LateUpdate(context) : false; }

void AgentBranchingState::OnLeave(Context& context) {
    if (choice) choice->OnLeave(context);
}

} // namespace bm
