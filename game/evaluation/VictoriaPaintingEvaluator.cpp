/*
 * Registers Victoria's taste; its settings sit in the header's constructor.
 */
#include "game/evaluation/VictoriaPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(VictoriaPaintingEvaluator);

} // namespace bm
