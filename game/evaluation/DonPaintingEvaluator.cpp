/*
 * Makes this taste creatable by name through the shared class registry.
 */
#include "game/evaluation/DonPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(DonPaintingEvaluator);

} // namespace bm
