#pragma once
// FelixPaintingEvaluator: Felix's taste, a LivelyPaintingEvaluator (original, busy, quick pictures; dislikes Browns).

#include "game/evaluation/LivelyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class FelixPaintingEvaluator : public LivelyPaintingEvaluator {
public:
    FelixPaintingEvaluator() : LivelyPaintingEvaluator({.originality = 0.3f, .colorComplexity = 0.4f, .brushVelocity = 0.2f, .disliked = TasteColorGroups::Browns, .dislikedShare = 0.35f}) {}
};

} // namespace bm
