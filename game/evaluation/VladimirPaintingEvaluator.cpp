/*
 * Registers Vladimir's taste; its limits sit in the header's constructor.
 */
#include "game/evaluation/VladimirPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(VladimirPaintingEvaluator);

} // namespace bm
