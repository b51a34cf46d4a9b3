/*
 * Judges a painting by six limits and then settles the special cases of empty, plain, famous and
 * complementary work. CheckCriteria returns the reasons in the order of its tests, and an empty
 * list means that no limit was missed. GetCriteriaBonus repeats those limits as distances, so both
 * need the same numbers. PostEvaluate has no early return: one painting can be refused twice and
 * still be bought for fame.
 */
#include "game/evaluation/SteadyPaintingEvaluator.h"

#include "game/evaluation/TasteColorGroups.h"

#include <cmath>

namespace bm {

std::vector<CustomerPaintingEvaluator::LineArray> SteadyPaintingEvaluator::LineArrays() {
    return {{"notOriginal", &notOriginal},       {"tooHasty", &tooHasty},
            {"tooComplex", &tooComplex},         {"tooFewStrokes", &tooFewStrokes},
            {"dislikedColors", &dislikedColors}, {"lacksLikedColors", &lacksLikedColors},
            {"zeroStrokes", &zeroStrokes},       {"singleColor", &singleColor},
            {"famous", &famous}};
}

std::vector<CustomerPaintingEvaluator::Reason> SteadyPaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    std::vector<Reason> reasons;
    if (score.originality < 0.35f) reasons.push_back(Because("notOriginal", notOriginal));
    // Unlike the other limits, this one is inclusive: exactly 0.65f is already too fast.
    if (score.brushVelocity >= 0.65f) reasons.push_back(Because("tooHasty", tooHasty));
    if (score.colorComplexity > 0.5f) reasons.push_back(Because("tooComplex", tooComplex));
    // A painting without strokes is left out here because PostEvaluate refuses it with its own
    // line.
    if (score.brushStrokes < 0.02f && score.brushStrokes > 0.0f) reasons.push_back(Because("tooFewStrokes", tooFewStrokes));
    if (SumColorDominances(score, TasteColorGroups::Colour19) < 0.35f) reasons.push_back(Because("dislikedColors", dislikedColors));
    if (SumColorDominances(score, family_) > 0.4f) reasons.push_back(Because("lacksLikedColors", lacksLikedColors));
    return reasons;
}

// Averages seven terms for six criteria, as brushStrokes is measured from both ends of its range:
// 0.22 adds 0.22 and 0.20.
float SteadyPaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    return (std::fabs(score.brushStrokes) + std::fabs(score.originality - 0.35f) + std::fabs(score.brushVelocity - 0.65f) +
            std::fabs(score.colorComplexity - 0.5f) + std::fabs(score.brushStrokes - 0.02f) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Colour19) - 0.35f) +
            std::fabs(SumColorDominances(score, family_) - 0.4f)) /
           7.0f;
}

CustomerPaintingEvaluator::EvaluationResult SteadyPaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                  const PaintingScore& score,
                                                                                  float fame) const {
    if (score.brushStrokes == 0.0f) {
        Refuse(result, "zeroStrokes", zeroStrokes);
    }
    if (IsSingleColor(score)) {
        Refuse(result, "singleColor", singleColor);
    }
    // Stands after both refusals so that fame overrides them.
    if (fame >= 1.0f) {
        result.buying = true;
        result.bid += 300;
        Say(result, "famous", famous);
    }
    // Changes the bid alone, including the 300 for fame; a refused painting stays refused.
    if (score.complementaryColor == 1.0f) result.bid = CeilBid(static_cast<float>(result.bid) * 1.2f);
    return result;
}

} // namespace bm
