#pragma once
// CurtainCloseTrigger: on the closing state of a curtain's animation controller. Entering the
// state raises the one shared onClose event (the easel screen's mask closes itself on it).

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace bm {

class CurtainCloseTrigger : public StateMachineBehaviour {
public:
    static Event<>& onClose();

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

} // namespace bm
