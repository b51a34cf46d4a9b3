#pragma once
// AgentAnimator: feeds the character's walking speed (the length of its navigation
// agent's velocity, world units per second) to the float "Speed" of the animator among
// its children, every frame. Without an animator it looks for one again each frame, so
// a model swapped at run time is picked up.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshAgent.h"

namespace bm {

class AgentAnimator : public Behaviour {
public:
    Ref<Animator> anim;
    Ref<NavMeshAgent> navAgent;

    void Start() override;
    void Update() override;
};

} // namespace bm
