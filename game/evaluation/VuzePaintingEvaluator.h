#pragma once
// VuzePaintingEvaluator: Vuze's taste, a LivelyPaintingEvaluator (original, busy, quick pictures; dislikes Blues).

#include "game/evaluation/LivelyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class VuzePaintingEvaluator : public LivelyPaintingEvaluator {
public:
    VuzePaintingEvaluator() : LivelyPaintingEvaluator({.originality = 0.3f, .colorComplexity = 0.44f, .brushVelocity = 0.14f, .disliked = TasteColorGroups::Blues, .dislikedShare = 0.35f}) {}
};

} // namespace bm
