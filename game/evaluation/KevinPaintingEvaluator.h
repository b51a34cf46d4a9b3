#pragma once
// KevinPaintingEvaluator: Kevin's taste, a SteadyPaintingEvaluator (calm pictures; the colour family it will not have take over: Blues).

#include "game/evaluation/SteadyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class KevinPaintingEvaluator : public SteadyPaintingEvaluator {
public:
    KevinPaintingEvaluator() : SteadyPaintingEvaluator(TasteColorGroups::Blues) {}
};

} // namespace bm
