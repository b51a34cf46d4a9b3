/*
 * Adds the class to the registry that CreateClass searches by name.
 */
#include "game/evaluation/ElizabethPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(ElizabethPaintingEvaluator);

} // namespace bm
