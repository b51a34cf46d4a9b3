/*
 * Works out the heading afresh in each Update, so a moving `ttarget` is followed, and ends at once
 * when there is no navigation agent.
 */
#include "game/agents/AgentTurnToFaceState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/TurnMath.h"

namespace bm {

bool AgentTurnToFaceState::Update(Context& context) {
    NavMeshAgent* agent = context.navAgent.Get();
    if (!agent) return false;
    Transform* self = agent->transform();
    glm::vec3 point = ttarget ? ttarget->GetPosition() : target;
    glm::quat goal;
    // Standing on the point itself leaves nothing to face.
    if (!turn::FlatLookRotation(point - self->GetPosition(), goal)) return false;
    float a = turn::Angle(self->GetRotation(), goal);
    // With 90° to go and a 0.02 s frame the limit is (90 + 90) × 0.02 = 3.6°. The constant 90
    // keeps the turn from creeping as the angle shrinks.
    self->SetRotation(turn::RotateTowards(self->GetRotation(), goal, (a + 90.0f) * Time::deltaTime));
    return turn::Angle(self->GetRotation(), goal) > 0.5f;
}

} // namespace bm
