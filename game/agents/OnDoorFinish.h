#pragma once
// OnDoorFinish: on a door's opening animation state. When the state is left it sends
// "OnDoorOpen" to the animator's object and switches the animator off, so the door stays open.

#include "engine/anim/StateMachineBehaviour.h"

namespace bm {

class OnDoorFinish : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

} // namespace bm
