/*
 * Applies BM_REGISTER_TASTE to Mary's taste; the constructor sets its limits.
 */
#include "game/evaluation/MaryPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(MaryPaintingEvaluator);

} // namespace bm
