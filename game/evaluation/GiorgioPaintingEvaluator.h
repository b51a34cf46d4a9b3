#pragma once
// GiorgioPaintingEvaluator: Giorgio's taste, a SteadyPaintingEvaluator (calm pictures; the colour family it will not have take over: Greens).

#include "game/evaluation/SteadyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class GiorgioPaintingEvaluator : public SteadyPaintingEvaluator {
public:
    GiorgioPaintingEvaluator() : SteadyPaintingEvaluator(TasteColorGroups::Greens) {}
};

} // namespace bm
