#pragma once
// VincentPaintingEvaluator: Vincent's taste, a SparsePaintingEvaluator (plain pictures; dislikes Browns).

#include "game/evaluation/SparsePaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class VincentPaintingEvaluator : public SparsePaintingEvaluator {
public:
    VincentPaintingEvaluator() : SparsePaintingEvaluator({.disliked = TasteColorGroups::Browns, .dislikedShare = 0.35, .minTimeSpent = 10.0f}) {}
};

} // namespace bm
