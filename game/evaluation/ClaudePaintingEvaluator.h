#pragma once
// ClaudePaintingEvaluator: Claude's taste, a SparsePaintingEvaluator (plain pictures; dislikes Yellows).

#include "game/evaluation/SparsePaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class ClaudePaintingEvaluator : public SparsePaintingEvaluator {
public:
    ClaudePaintingEvaluator() : SparsePaintingEvaluator({.disliked = TasteColorGroups::Yellows, .dislikedShare = 0.3, .minTimeSpent = 12.0f}) {}
};

} // namespace bm
