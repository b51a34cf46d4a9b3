/*
 * Sets a destination on entry, polls the agent in the late step and clears the path on leaving.
 */
#include "game/agents/AgentMoveToState.h"

#include "engine/nav/NavMeshAgent.h"

namespace bm {

void AgentMoveToState::OnEnter(Context& context) {
    if (NavMeshAgent* agent = context.navAgent.Get()) agent->SetDestination(target);
}

void AgentMoveToState::OnLeave(Context& context) {
    if (NavMeshAgent* agent = context.navAgent.Get()) agent->ResetPath();
}

bool AgentMoveToState::LateUpdate(Context& context) {
    NavMeshAgent* agent = context.navAgent.Get();
    if (!agent) return false;
    glm::vec3 v = agent->velocity();
    // With stopping distance 0.5 and radius 0.5, an agent 0.9 away has arrived, but only once its
    // velocity is exactly zero.
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + agent->radius && glm::dot(v, v) == 0.0f)
        return false;
    return agent->hasPath();
}

} // namespace bm
