/*
 * Judges a painting by five limits: three scores and the share of one colour group must be high
 * enough, and the share of disliked colours must not be too high. CheckCriteria names the limits
 * missed, GetCriteriaBonus measures the distance from the same limits, and PostEvaluate adjusts
 * the finished result.
 */
#include "game/evaluation/LivelyPaintingEvaluator.h"

#include "game/evaluation/TasteColorGroups.h"

#include <cmath>

namespace bm {

// Pairs each name with the address of this object's own array, so the list must not outlive the
// object. The same names are passed to Because, Refuse and Say below.
std::vector<CustomerPaintingEvaluator::LineArray> LivelyPaintingEvaluator::LineArrays() {
    return {{"notOriginal", &notOriginal},
            {"notComplexEnough", &notComplexEnough},
            {"lacksBrushVelocity", &lacksBrushVelocity},
            {"lackingPreferredColors", &lackingPreferredColors},
            {"tooMuchDislikedColors", &tooMuchDislikedColors},
            {"singleColor", &singleColor},
            {"famous", &famous}};
}

std::vector<CustomerPaintingEvaluator::Reason> LivelyPaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    const Thresholds& t = thresholds_;
    std::vector<Reason> reasons;
    // Comparisons are strict, so a score exactly at its limit passes. An empty list means nothing
    // was missed.
    if (score.originality < t.originality) reasons.push_back(Because("notOriginal", notOriginal));
    if (score.colorComplexity < t.colorComplexity) reasons.push_back(Because("notComplexEnough", notComplexEnough));
    if (score.brushVelocity < t.brushVelocity) reasons.push_back(Because("lacksBrushVelocity", lacksBrushVelocity));
    // GetCriteriaBonus repeats this 0.4, so the two have to change together.
    if (SumColorDominances(score, TasteColorGroups::Colour18) < 0.4f)
        reasons.push_back(Because("lackingPreferredColors", lackingPreferredColors));
    if (SumColorDominances(score, t.disliked) > t.dislikedShare)
        reasons.push_back(Because("tooMuchDislikedColors", tooMuchDislikedColors));
    return reasons;
}

// The mean of five absolute distances: 0.1, 0.2, 0.3, 0.1 and 0.3 give 0.2.
float LivelyPaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    const Thresholds& t = thresholds_;
    return (std::fabs(score.originality - t.originality) + std::fabs(score.colorComplexity - t.colorComplexity) +
            std::fabs(score.brushVelocity - t.brushVelocity) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Colour18) - 0.4f) +
            std::fabs(SumColorDominances(score, t.disliked) - t.dislikedShare)) /
           5.0f;
}

CustomerPaintingEvaluator::EvaluationResult LivelyPaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                  const PaintingScore& score,
                                                                                  float fame) const {
    if (IsSingleColor(score)) {
        Refuse(result, "singleColor", singleColor);
    }
    // Comes after the single-colour refusal, so fame sets `buying` even then.
    if (fame >= 1.0f) {
        result.buying = true;
        result.bid += 300;
        Say(result, "famous", famous);
    }
    // Applies to every bid, the fame bonus included: 500 plus 300 passes about 808 to CeilBid.
    result.bid = CeilBid(static_cast<float>(result.bid) * 1.01f);
    return result;
}

} // namespace bm
