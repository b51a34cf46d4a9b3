/*
 * Registers a factory under the class name before main starts using assets.
 */
#include "game/evaluation/FelixPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(FelixPaintingEvaluator);

} // namespace bm
