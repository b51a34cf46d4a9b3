/*
 * Judges a painting score against three limits set per instance and two fixed colour shares.
 * CheckCriteria turns each failed test into a Reason, while GetCriteriaBonus measures how far the
 * same five values lie from the same limits, so a changed limit has to be changed in both.
 * PostEvaluate then replaces or raises a result that has already been worked out.
 */
#include "game/evaluation/TemperatePaintingEvaluator.h"

#include "game/evaluation/TasteColorGroups.h"

#include <cmath>

namespace bm {

// The entries point at this object's own vectors, so they must not outlive it. The names match
// those passed to Because and Say below.
std::vector<CustomerPaintingEvaluator::LineArray> TemperatePaintingEvaluator::LineArrays() {
    return {{"notOriginalLines", &notOriginalLines}, {"tooHastyLines", &tooHastyLines},
            {"tooSimpleLines", &tooSimpleLines},     {"badColorsLines", &badColorsLines},
            {"tooCrazyColorsLines", &tooCrazyColorsLines}, {"singleColorCanvas", &singleColorCanvas}};
}

// No test ends the check early: a painting can collect up to five reasons, and an empty vector
// means that it passed them all.
std::vector<CustomerPaintingEvaluator::Reason> TemperatePaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    const Thresholds& t = thresholds_;
    std::vector<Reason> reasons;
    if (score.originality < t.originality) reasons.push_back(Because("notOriginalLines", notOriginalLines));
    // A velocity exactly at the limit already fails here, while originality or complexity exactly
    // at its limit passes.
    if (score.brushVelocity >= t.brushVelocity) reasons.push_back(Because("tooHastyLines", tooHastyLines));
    if (score.colorComplexity < t.colorComplexity) reasons.push_back(Because("tooSimpleLines", tooSimpleLines));
    if (SumColorDominances(score, TasteColorGroups::Colour20) < 0.25f) reasons.push_back(Because("badColorsLines", badColorsLines));
    if (SumColorDominances(score, TasteColorGroups::Loud) > 0.2f)
        reasons.push_back(Because("tooCrazyColorsLines", tooCrazyColorsLines));
    return reasons;
}

// The mean of five absolute distances, so the side of the limit does not matter: a Colour20 share
// of 0.05 or 0.45 adds about 0.2 to the sum, or 0.04 after the division.
float TemperatePaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    const Thresholds& t = thresholds_;
    return (std::fabs(score.originality - t.originality) + std::fabs(score.brushVelocity - t.brushVelocity) +
            std::fabs(score.colorComplexity - t.colorComplexity) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Colour20) - 0.25f) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Loud) - 0.2f)) /
           5.0f;
}

CustomerPaintingEvaluator::EvaluationResult TemperatePaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                     const PaintingScore& score,
                                                                                     float) const {
    // Tested first because the refusal starts from a new result: the bid and everything else in
    // the one passed in is dropped.
    if (IsSingleColor(score)) {
        EvaluationResult refusal;
        Say(refusal, "singleColorCanvas", singleColorCanvas);
        return refusal;
    }
    // An exact comparison, so a value such as 0.9 brings no raise. The factor comes before the
    // flat addition, which is therefore not scaled itself.
    if (score.complementaryColor == 1.0f) result.bid = CeilBid(static_cast<float>(result.bid) * 1.2f);
    result.bid += BidAddition;
    return result;
}

} // namespace bm
