#pragma once
// ReduzPaintingEvaluator: Reduz's taste, a RefinedPaintingEvaluator (rich, unhurried pictures; bad colours: Greens).

#include "game/evaluation/RefinedPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class ReduzPaintingEvaluator : public RefinedPaintingEvaluator {
public:
    ReduzPaintingEvaluator() : RefinedPaintingEvaluator({.originality = 0.3f, .bad = TasteColorGroups::Greens}) {}
};

} // namespace bm
