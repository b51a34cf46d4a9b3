#pragma once
// GeorgePaintingEvaluator: George's taste, a TemperatePaintingEvaluator (quiet, unhurried pictures).

#include "game/evaluation/TemperatePaintingEvaluator.h"

namespace bm {

class GeorgePaintingEvaluator : public TemperatePaintingEvaluator {
public:
    GeorgePaintingEvaluator() : TemperatePaintingEvaluator({.originality = 0.21f, .brushVelocity = 0.35f, .colorComplexity = 0.1f}) {}
};

} // namespace bm
