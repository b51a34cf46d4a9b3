/*
 * Applies BM_REGISTER_TASTE to Steve's taste; the constructor sets its limits.
 */
#include "game/evaluation/StevePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(StevePaintingEvaluator);

} // namespace bm
