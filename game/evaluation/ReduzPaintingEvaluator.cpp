/*
 * Applies BM_REGISTER_TASTE to Reduz's taste; the constructor sets its limits.
 */
#include "game/evaluation/ReduzPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(ReduzPaintingEvaluator);

} // namespace bm
