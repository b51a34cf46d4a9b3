/*
 * Applies BM_REGISTER_TASTE to Roruda's taste; the constructor sets its limits.
 */
#include "game/evaluation/RorudaPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(RorudaPaintingEvaluator);

} // namespace bm
