/*
 * Registers Claude's taste; its limits are set in the class's constructor.
 */
#include "game/evaluation/ClaudePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(ClaudePaintingEvaluator);

} // namespace bm
