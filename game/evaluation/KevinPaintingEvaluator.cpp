/*
 * Registers the taste with BM_REGISTER_TASTE; its behaviour comes from the header.
 */
#include "game/evaluation/KevinPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(KevinPaintingEvaluator);

} // namespace bm
