/*
 * Registers the taste at static initialisation, letting assets name it as "type".
 */
#include "game/evaluation/CynthPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(CynthPaintingEvaluator);

} // namespace bm
