/*
 * Applies BM_REGISTER_TASTE to Robert's taste; the constructor sets its limits.
 */
#include "game/evaluation/RobertPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(RobertPaintingEvaluator);

} // namespace bm
