#pragma once
// CatherinePaintingEvaluator: Catherine's taste, a RefinedPaintingEvaluator (rich, unhurried pictures; bad colours: Yellows).

#include "game/evaluation/RefinedPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class CatherinePaintingEvaluator : public RefinedPaintingEvaluator {
public:
    CatherinePaintingEvaluator() : RefinedPaintingEvaluator({.originality = 0.3f, .bad = TasteColorGroups::Yellows}) {}
};

} // namespace bm
