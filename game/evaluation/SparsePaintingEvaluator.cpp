/*
 * Judges a painting by upper limits on complexity, strokes and one colour group, plus a lower
 * limit on originality. CheckCriteria and GetCriteriaBonus share these limits and must stay in
 * step. PostEvaluate then applies rules of rising priority, each able to overturn the one before.
 */
#include "game/evaluation/SparsePaintingEvaluator.h"

#include <cmath>

namespace bm {

std::vector<CustomerPaintingEvaluator::LineArray> SparsePaintingEvaluator::LineArrays() {
    return {{"notOriginal", &notOriginal},       {"tooComplex", &tooComplex},
            {"tooManyBrushStrokes", &tooManyBrushStrokes}, {"dislikedColors", &dislikedColors},
            {"singleColor", &singleColor},       {"spentTooLittleTime", &spentTooLittleTime},
            {"famous", &famous}};
}

std::vector<CustomerPaintingEvaluator::Reason> SparsePaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    std::vector<Reason> reasons;
    if (score.originality < 0.45f) reasons.push_back(Because("notOriginal", notOriginal));
    if (score.colorComplexity > 0.15f) reasons.push_back(Because("tooComplex", tooComplex));
    if (score.brushStrokes > 0.2f) reasons.push_back(Because("tooManyBrushStrokes", tooManyBrushStrokes));
    // The double comparison matters at the edge: a sum of 0.3f is slightly above 0.3 and gives a
    // reason, while 0.35f is slightly below 0.35 and does not.
    if (static_cast<double>(SumColorDominances(score, thresholds_.disliked)) > thresholds_.dislikedShare)
        reasons.push_back(Because("dislikedColors", dislikedColors));
    return reasons;
}

// Mean of four distances: 0.2, 0.1, 0.1 and 0.2 give 0.6 * 0.25 = 0.15.
float SparsePaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    return (std::fabs(score.originality - 0.45f) + std::fabs(score.colorComplexity - 0.15f) +
            std::fabs(score.brushStrokes - 0.2f) +
            std::fabs(SumColorDominances(score, thresholds_.disliked) - static_cast<float>(thresholds_.dislikedShare))) *
           0.25f;
}

CustomerPaintingEvaluator::EvaluationResult SparsePaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                  const PaintingScore& score,
                                                                                  float fame) const {
    // An originality of 0.45f passes CheckCriteria but is just under the double 0.45, so it does
    // not buy here.
    if (IsSingleColor(score) && static_cast<double>(score.originality) > 0.45) {
        result.buying = true;
        Say(result, "singleColor", singleColor);
    }
    // Runs after the single-colour purchase, so a hurried plain canvas is still refused unless
    // fame applies.
    if (score.timeSpent < thresholds_.minTimeSpent) {
        Refuse(result, "spentTooLittleTime", spentTooLittleTime);
    }
    if (fame >= 1.0f) {
        result.buying = true;
        result.bid += 300;
        Say(result, "famous", famous);
    }
    return result;
}

} // namespace bm
