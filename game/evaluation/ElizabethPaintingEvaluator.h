#pragma once
// ElizabethPaintingEvaluator: Elizabeth's taste, a RefinedPaintingEvaluator (rich, unhurried pictures; bad colours: Magentas).

#include "game/evaluation/RefinedPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class ElizabethPaintingEvaluator : public RefinedPaintingEvaluator {
public:
    ElizabethPaintingEvaluator() : RefinedPaintingEvaluator({.originality = 0.3f, .bad = TasteColorGroups::Magentas}) {}
};

} // namespace bm
