/*
 * Starts its own card sequence on the first frame and runs onComplete after it, whether the card
 * expired or was cancelled.
 */
#include "game/ui/IndependentInformationInstance.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(IndependentInformationInstance, InformationInstance) {}

void IndependentInformationInstance::Start() { StartRoutine(RunOnItsOwn()); }

Routine IndependentInformationInstance::RunOnItsOwn() {
    co_await PlaySequence(nullptr);
    if (onComplete) onComplete();
}

} // namespace bm
