#pragma once
// RorudaPaintingEvaluator: Roruda's taste, a LivelyPaintingEvaluator (original, busy, quick pictures; dislikes Reds).

#include "game/evaluation/LivelyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class RorudaPaintingEvaluator : public LivelyPaintingEvaluator {
public:
    RorudaPaintingEvaluator() : LivelyPaintingEvaluator({.originality = 0.2f, .colorComplexity = 0.42f, .brushVelocity = 0.15f, .disliked = TasteColorGroups::Reds, .dislikedShare = 0.3f}) {}
};

} // namespace bm
