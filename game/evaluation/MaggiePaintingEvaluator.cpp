/*
 * Applies BM_REGISTER_TASTE to Maggie's taste; the constructor sets its limits.
 */
#include "game/evaluation/MaggiePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(MaggiePaintingEvaluator);

} // namespace bm
