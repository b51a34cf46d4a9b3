#pragma once
// AgentPlayAnimationState: fires a trigger on an animator and waits until the animation
// named `animationName` has played: done on the first frame on which the trigger has been
// consumed, layer 0 is not in a transition and its current state is not that animation.

#include "engine/anim/Animator.h"
#include "game/agents/AgentActionSystem.h"

#include <string>

namespace bm {

class AgentPlayAnimationState : public AgentActionSystem::State {
public:
    std::string trigger;
    std::string animationName;
    Ref<Animator> animator;

    AgentPlayAnimationState(std::string triggerName, std::string animation, Animator* anim)
        : trigger(std::move(triggerName)), animationName(std::move(animation)), animator(anim) {}

    bool Update(Context& context) override;
    void OnEnter(Context& context) override;
};

} // namespace bm
