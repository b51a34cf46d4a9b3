#pragma once
// VezaPaintingEvaluator: Veza's taste, a SparsePaintingEvaluator (plain pictures; dislikes Neutrals).

#include "game/evaluation/SparsePaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class VezaPaintingEvaluator : public SparsePaintingEvaluator {
public:
    VezaPaintingEvaluator() : SparsePaintingEvaluator({.disliked = TasteColorGroups::Neutrals, .dislikedShare = 0.2, .minTimeSpent = 12.0f}) {}
};

} // namespace bm
