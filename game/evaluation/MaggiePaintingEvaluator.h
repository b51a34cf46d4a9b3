#pragma once
// MaggiePaintingEvaluator: Maggie's taste, a VividPaintingEvaluator (energetic, bright pictures).

#include "game/evaluation/VividPaintingEvaluator.h"

namespace bm {

class MaggiePaintingEvaluator : public VividPaintingEvaluator {
public:
    MaggiePaintingEvaluator() : VividPaintingEvaluator({.brushVelocity = 0.16f, .colorComplexity = 0.05f}) {}
};

} // namespace bm
