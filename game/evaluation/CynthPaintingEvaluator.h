#pragma once
// CynthPaintingEvaluator: Cynth's taste, a VividPaintingEvaluator (energetic, bright pictures).

#include "game/evaluation/VividPaintingEvaluator.h"

namespace bm {

class CynthPaintingEvaluator : public VividPaintingEvaluator {
public:
    CynthPaintingEvaluator() : VividPaintingEvaluator({.brushVelocity = 0.15f, .colorComplexity = 0.1f}) {}
};

} // namespace bm
