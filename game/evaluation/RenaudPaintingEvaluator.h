#pragma once
// RenaudPaintingEvaluator: Renaud's taste, a SparsePaintingEvaluator (plain pictures; dislikes Magentas).

#include "game/evaluation/SparsePaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class RenaudPaintingEvaluator : public SparsePaintingEvaluator {
public:
    RenaudPaintingEvaluator() : SparsePaintingEvaluator({.disliked = TasteColorGroups::Magentas, .dislikedShare = 0.3, .minTimeSpent = 10.0f}) {}
};

} // namespace bm
