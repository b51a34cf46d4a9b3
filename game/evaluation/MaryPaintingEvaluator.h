#pragma once
// MaryPaintingEvaluator: Mary's taste, a RefinedPaintingEvaluator (rich, unhurried pictures; bad colours: Reds).

#include "game/evaluation/RefinedPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class MaryPaintingEvaluator : public RefinedPaintingEvaluator {
public:
    MaryPaintingEvaluator() : RefinedPaintingEvaluator({.originality = 0.2f, .bad = TasteColorGroups::Reds}) {}
};

} // namespace bm
