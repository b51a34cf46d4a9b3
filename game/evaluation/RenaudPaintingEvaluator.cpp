/*
 * Applies BM_REGISTER_TASTE to Renaud's taste; the constructor sets its limits.
 */
#include "game/evaluation/RenaudPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(RenaudPaintingEvaluator);

} // namespace bm
