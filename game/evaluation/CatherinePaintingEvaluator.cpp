/*
 * Registers Catherine's taste; its preferences are set in the class's constructor.
 */
#include "game/evaluation/CatherinePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(CatherinePaintingEvaluator);

} // namespace bm
