/*
 * Passes the navigation agent's speed to the animator each frame; Start looks both up, and of the
 * two only the animator is looked up again later.
 */
#include "game/agents/AgentAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(AgentAnimator, Behaviour) {}

void AgentAnimator::Start() {
    anim = GetComponentInChildren<Animator>();
    navAgent = GetComponent<NavMeshAgent>();
}

void AgentAnimator::Update() {
    if (!anim) {
        anim = GetComponentInChildren<Animator>();
        return;
    }
    if (navAgent) anim->SetFloat("Speed", glm::length(navAgent->velocity()));
}

} // namespace bm
