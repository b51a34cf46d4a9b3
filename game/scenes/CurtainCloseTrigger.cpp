/*
 * Entering the animation state invokes one function-local static event, built on first use and
 * shared by all instances.
 */
#include "game/scenes/CurtainCloseTrigger.h"

namespace bm {

BM_REGISTER_STATE_BEHAVIOUR(CurtainCloseTrigger);

Event<>& CurtainCloseTrigger::onClose() {
    static Event<> event;
    return event;
}

void CurtainCloseTrigger::OnStateEnter(Animator&, const AnimatorStateInfo&, int) { onClose().Invoke(); }

} // namespace bm
