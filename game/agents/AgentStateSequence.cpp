/*
 * Hands each step to the state at the front of the list. Any of the three steps returning false
 * raises one shared flag, but only the late step acts on it, so a state that finishes in Update
 * still gets its other steps of that frame.
 */
#include "game/agents/AgentStateSequence.h"

namespace bm {

void AgentStateSequence::OnEnter(Context& context) {
    if (!stateList.empty()) {
        auto head = stateList.front();
        head->OnEnter(context);
    }
}

bool AgentStateSequence::Update(Context& context) {
    if (!stateList.empty()) {
        auto head = stateList.front();
        // The call stands left of `||`, so the front state is still stepped when the flag is
        // already up; swapped operands would skip it.
        shouldIterate = !head->Update(context) || shouldIterate;
    }
    return true;
}

bool AgentStateSequence::FixedUpdate(Context& context) {
    if (!stateList.empty()) {
        auto head = stateList.front();
        shouldIterate = !head->FixedUpdate(context) || shouldIterate;
    }
    return true;
}

bool AgentStateSequence::LateUpdate(Context& context) {
    if (!stateList.empty()) {
        auto head = stateList.front();
        shouldIterate = !head->LateUpdate(context) || shouldIterate;
        if (shouldIterate) {
            // `head` is a separate shared pointer, so the state outlives its removal from the list
            // and can still be left.
            stateList.pop_front();
            head->OnLeave(context);
            if (!stateList.empty()) {
                auto next = stateList.front();
                next->OnEnter(context);
            }
            shouldIterate = false;
        }
    }
    return !stateList.empty();
}

void AgentStateSequence::OnLeave(Context& context) {
    if (!stateList.empty()) {
        auto head = stateList.front();
        head->OnLeave(context);
    }
}

} // namespace bm
