#pragma once
// MaxPaintingEvaluator: Max's taste, a LivelyPaintingEvaluator (original, busy, quick pictures; dislikes Purples).

#include "game/evaluation/LivelyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class MaxPaintingEvaluator : public LivelyPaintingEvaluator {
public:
    MaxPaintingEvaluator() : LivelyPaintingEvaluator({.originality = 0.3f, .colorComplexity = 0.4f, .brushVelocity = 0.2f, .disliked = TasteColorGroups::Purples, .dislikedShare = 0.35f}) {}
};

} // namespace bm
