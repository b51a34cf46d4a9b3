/*
 * Turns toward a goal read anew in each Update, faster the further it has to go; false ends the
 * state, also when there is no navigation agent.
 */
#include "game/agents/AgentTurnToMatchRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/TurnMath.h"

namespace bm {

AgentTurnToMatchRotation::AgentTurnToMatchRotation(const glm::quat& targetRotation) {
    // A rotation that looks straight up or down has no heading: keep the identity.
    turn::FlatLookRotation(targetRotation * glm::vec3(0, 0, 1), target);
}

bool AgentTurnToMatchRotation::Update(Context& context) {
    NavMeshAgent* agent = context.navAgent.Get();
    if (!agent) return false;
    Transform* self = agent->transform();
    glm::quat goal = ttarget ? ttarget->GetRotation() : target;
    float a = turn::Angle(self->GetRotation(), goal);
    // At 90° to go the speed is 180 + 8100 / 180 = 225 degrees per second, at 180° it is 360, and
    // near the goal it settles at 180.
    self->SetRotation(turn::RotateTowards(self->GetRotation(), goal, (180.0f + a * a / 180.0f) * Time::deltaTime));
    return turn::Angle(self->GetRotation(), goal) > 0.5f;
}

} // namespace bm
