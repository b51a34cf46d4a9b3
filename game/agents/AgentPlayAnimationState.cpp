/*
 * Fires the trigger on entry, then polls the animator in Update.
 */
#include "game/agents/AgentPlayAnimationState.h"

namespace bm {

void AgentPlayAnimationState::OnEnter(Context&) {
    if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

bool AgentPlayAnimationState::Update(Context&) {
    Animator* a = animator.Get();
    if (!a) return false; // nothing left to wait for
    // Until the trigger is consumed and the blend is over, the current state's name proves nothing
    // about the animation having ended.
    if (a->GetBool(trigger) || a->IsInTransition(0)) return true;
    return a->GetCurrentAnimatorStateInfo(0).IsName(animationName);
}

} // namespace bm
