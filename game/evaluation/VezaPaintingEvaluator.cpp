/*
 * Registers Veza's taste; its limits sit in the header's constructor.
 */
#include "game/evaluation/VezaPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(VezaPaintingEvaluator);

} // namespace bm
