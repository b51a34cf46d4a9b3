#pragma once
// FrankPaintingEvaluator: Frank's taste, a SteadyPaintingEvaluator (calm pictures; the colour family it will not have take over: Reds).

#include "game/evaluation/SteadyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class FrankPaintingEvaluator : public SteadyPaintingEvaluator {
public:
    FrankPaintingEvaluator() : SteadyPaintingEvaluator(TasteColorGroups::Reds) {}
};

} // namespace bm
