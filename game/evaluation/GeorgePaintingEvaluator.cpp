/*
 * Supplies the registry with a factory for this class, keyed by name.
 */
#include "game/evaluation/GeorgePaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(GeorgePaintingEvaluator);

} // namespace bm
