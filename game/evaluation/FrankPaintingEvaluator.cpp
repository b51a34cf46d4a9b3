/*
 * Enters the class in the taste registry, so Parse can build it.
 */
#include "game/evaluation/FrankPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(FrankPaintingEvaluator);

} // namespace bm
