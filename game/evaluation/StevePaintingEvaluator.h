#pragma once
// StevePaintingEvaluator: Steve's taste, a TemperatePaintingEvaluator (quiet, unhurried pictures).

#include "game/evaluation/TemperatePaintingEvaluator.h"

namespace bm {

class StevePaintingEvaluator : public TemperatePaintingEvaluator {
public:
    StevePaintingEvaluator() : TemperatePaintingEvaluator({.originality = 0.2f, .brushVelocity = 0.34f, .colorComplexity = 0.07f}) {}
};

} // namespace bm
