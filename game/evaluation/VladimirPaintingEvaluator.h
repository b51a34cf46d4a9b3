#pragma once
// VladimirPaintingEvaluator: Vladimir's taste, a LivelyPaintingEvaluator (original, busy, quick pictures; dislikes LightGray and Gray).

#include "game/evaluation/LivelyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class VladimirPaintingEvaluator : public LivelyPaintingEvaluator {
public:
    VladimirPaintingEvaluator() : LivelyPaintingEvaluator({.originality = 0.3f, .colorComplexity = 0.43f, .brushVelocity = 0.17f, .disliked = TasteColorGroups::Greys, .dislikedShare = 0.3f}) {}
};

} // namespace bm
