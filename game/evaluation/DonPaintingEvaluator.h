#pragma once
// DonPaintingEvaluator: Don's taste, a SteadyPaintingEvaluator (calm pictures; the colour family it will not have take over: Orange, Yellow and DarkYellow).

#include "game/evaluation/SteadyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class DonPaintingEvaluator : public SteadyPaintingEvaluator {
public:
    DonPaintingEvaluator() : SteadyPaintingEvaluator(TasteColorGroups::Yellows) {}
};

} // namespace bm
