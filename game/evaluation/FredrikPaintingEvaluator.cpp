/*
 * Static registration here links the asset "type" string to this class.
 */
#include "game/evaluation/FredrikPaintingEvaluator.h"

namespace bm {

BM_REGISTER_TASTE(FredrikPaintingEvaluator);

} // namespace bm
