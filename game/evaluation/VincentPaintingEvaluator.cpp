/*
 * Registers Vincent's taste; its limits sit in the header's constructor.
 */
#include "game/evaluation/VincentPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(VincentPaintingEvaluator);

} // namespace bm
