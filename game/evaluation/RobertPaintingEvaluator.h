#pragma once
// RobertPaintingEvaluator: Robert's taste, a SparsePaintingEvaluator (plain pictures; dislikes Reds).

#include "game/evaluation/SparsePaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class RobertPaintingEvaluator : public SparsePaintingEvaluator {
public:
    RobertPaintingEvaluator() : SparsePaintingEvaluator({.disliked = TasteColorGroups::Reds, .dislikedShare = 0.35, .minTimeSpent = 8.0f}) {}
};

} // namespace bm
