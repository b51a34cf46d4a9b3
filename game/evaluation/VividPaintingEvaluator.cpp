/*
 * Judges a painting score by energy and colour: velocity and complexity limits come from the
 * instance, while the originality and colour share limits are constants in the code. Those
 * constants stand in both CheckCriteria and GetCriteriaBonus and must stay equal there.
 * PostEvaluate works on the finished result and either swaps it for a refusal or raises its bid.
 */
#include "game/evaluation/VividPaintingEvaluator.h"

#include "game/evaluation/TasteColorGroups.h"

#include <cmath>

namespace bm {

// Pairs each name with the address of a member vector, so the caller can reach the lines
// themselves; the pointers hold only while this object lives.
std::vector<CustomerPaintingEvaluator::LineArray> VividPaintingEvaluator::LineArrays() {
    return {{"notOriginalLines", &notOriginalLines},   {"noEnergyLines", &noEnergyLines},
            {"noComplexityLines", &noComplexityLines}, {"lacksColorsLines", &lacksColorsLines},
            {"wrongColorsLines", &wrongColorsLines},   {"singleColorLines", &singleColorLines}};
}

// The reasons keep the order of the tests, and one failure does not hide the next. All five
// comparisons are strict, so a value exactly at its limit passes: originality 0.2f gives no
// reason.
std::vector<CustomerPaintingEvaluator::Reason> VividPaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    std::vector<Reason> reasons;
    if (score.originality < 0.2f) reasons.push_back(Because("notOriginalLines", notOriginalLines));
    if (score.brushVelocity < thresholds_.brushVelocity) reasons.push_back(Because("noEnergyLines", noEnergyLines));
    if (score.colorComplexity < thresholds_.colorComplexity) reasons.push_back(Because("noComplexityLines", noComplexityLines));
    if (SumColorDominances(score, TasteColorGroups::Bright18) < 0.25f)
        reasons.push_back(Because("lacksColorsLines", lacksColorsLines));
    if (SumColorDominances(score, TasteColorGroups::Pale8) > 0.35f) reasons.push_back(Because("wrongColorsLines", wrongColorsLines));
    return reasons;
}

float VividPaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    return (std::fabs(score.originality - 0.2f) + std::fabs(score.brushVelocity - thresholds_.brushVelocity) +
            std::fabs(score.colorComplexity - thresholds_.colorComplexity) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Bright18) - 0.25f) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Pale8) - 0.35f)) /
           5.0f;
}

CustomerPaintingEvaluator::EvaluationResult VividPaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                 const PaintingScore& score,
                                                                                 float) const {
    // Returning here keeps both the raise and the flat addition away from a refusal.
    if (IsSingleColor(score)) {
        EvaluationResult refusal;
        Say(refusal, "singleColorLines", singleColorLines);
        return refusal;
    }
    // Only a score of exactly 1 earns the factor; the addition below follows either way.
    if (score.complementaryColor == 1.0f) result.bid = CeilBid(static_cast<float>(result.bid) * 1.2f);
    result.bid += BidAddition;
    return result;
}

} // namespace bm
