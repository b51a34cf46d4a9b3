/*
 * Hooks the class into by-name creation while static objects are initialised.
 */
#include "game/evaluation/GiorgioPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(GiorgioPaintingEvaluator);

} // namespace bm
