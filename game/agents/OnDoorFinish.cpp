/*
 * Reports the end of an animation state to the animator's own object before stopping that
 * animator.
 */
#include "game/agents/OnDoorFinish.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace bm {

BM_REGISTER_STATE_BEHAVIOUR(OnDoorFinish);

void OnDoorFinish::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    animator.gameObject()->SendMessage("OnDoorOpen");
    animator.SetEnabled(false);
}

} // namespace bm
