/*
 * Applies BM_REGISTER_TASTE to Max's taste; the constructor sets its limits.
 */
#include "game/evaluation/MaxPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(MaxPaintingEvaluator);

} // namespace bm
