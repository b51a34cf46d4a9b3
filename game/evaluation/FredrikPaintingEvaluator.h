#pragma once
// FredrikPaintingEvaluator: Fredrik's taste, a SteadyPaintingEvaluator (calm pictures; the colour family it will not have take over: Magentas).

#include "game/evaluation/SteadyPaintingEvaluator.h"
#include "game/evaluation/TasteColorGroups.h"

namespace bm {

class FredrikPaintingEvaluator : public SteadyPaintingEvaluator {
public:
    FredrikPaintingEvaluator() : SteadyPaintingEvaluator(TasteColorGroups::Magentas) {}
};

} // namespace bm
