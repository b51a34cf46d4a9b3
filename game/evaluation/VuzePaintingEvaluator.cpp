/*
 * Registers Vuze's taste; its limits sit in the header's constructor.
 */
#include "game/evaluation/VuzePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(VuzePaintingEvaluator);

} // namespace bm
