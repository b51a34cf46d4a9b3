#pragma once
// VictoriaPaintingEvaluator: Victoria's taste, a RefinedPaintingEvaluator (rich, unhurried pictures; bad colours: Magentas).

#include "game/evaluation/RefinedPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class VictoriaPaintingEvaluator : public RefinedPaintingEvaluator {
public:
    VictoriaPaintingEvaluator() : RefinedPaintingEvaluator({.originality = 0.3f, .bad = TasteColorGroups::Magentas}) {}
};

} // namespace bm
