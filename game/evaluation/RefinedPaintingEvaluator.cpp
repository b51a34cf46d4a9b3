/*
 * Judges a painting against five fixed or per-customer limits, then lets a few overriding rules
 * change the outcome. CheckCriteria gathers a reason for each missed limit, and GetCriteriaBonus
 * measures how far the same values lie from the same limits, so a limit changed in one must change
 * in the other. PostEvaluate edits the result it is given, and its order decides which rule wins.
 */
#include "game/evaluation/RefinedPaintingEvaluator.h"

#include "game/evaluation/TasteColorGroups.h"

#include <cmath>

namespace bm {

std::vector<CustomerPaintingEvaluator::LineArray> RefinedPaintingEvaluator::LineArrays() {
    // The pointers lead into this object, so the list must not outlive it.
    return {{"notOriginal", &notOriginal},
            {"lacksComplexity", &lacksComplexity},
            {"tooHasty", &tooHasty},
            {"lacksRightColors", &lacksRightColors},
            {"tooMuchBadColors", &tooMuchBadColors},
            {"noBrushStrokes", &noBrushStrokes},
            {"spentTooLittleTime", &spentTooLittleTime},
            {"singleColorCanvas", &singleColorCanvas},
            {"isFamous", &isFamous}};
}

std::vector<CustomerPaintingEvaluator::Reason> RefinedPaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    std::vector<Reason> reasons;
    // Comparisons are strict: a value exactly on its limit gives no reason.
    if (score.originality < thresholds_.originality) reasons.push_back(Because("notOriginal", notOriginal));
    if (score.colorComplexity < 0.5f) reasons.push_back(Because("lacksComplexity", lacksComplexity));
    if (score.brushVelocity > 0.75f) reasons.push_back(Because("tooHasty", tooHasty));
    if (SumColorDominances(score, TasteColorGroups::Colour23) < 0.35f)
        reasons.push_back(Because("lacksRightColors", lacksRightColors));
    if (SumColorDominances(score, thresholds_.bad) > 0.4f) reasons.push_back(Because("tooMuchBadColors", tooMuchBadColors));
    return reasons;
}

// Mean absolute distance from the five limits; a miss adds as much as a pass. Distances 0.2, 0.1,
// 0.5, 0.2 and 0.3 give 1.3 / 5 = 0.26.
float RefinedPaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    return (std::fabs(score.originality - thresholds_.originality) + std::fabs(score.colorComplexity - 0.5f) +
            std::fabs(score.brushVelocity - 0.75f) +
            std::fabs(SumColorDominances(score, TasteColorGroups::Colour23) - 0.35f) +
            std::fabs(SumColorDominances(score, thresholds_.bad) - 0.4f)) /
           5.0f;
}

CustomerPaintingEvaluator::EvaluationResult RefinedPaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                   const PaintingScore& score,
                                                                                   float fame) const {
    if (score.brushStrokes == 0.0f) {
        Refuse(result, "noBrushStrokes", noBrushStrokes);
    }
    if (score.timeSpent < 30.0f) {
        Refuse(result, "spentTooLittleTime", spentTooLittleTime);
    }
    if (IsSingleColor(score)) {
        Refuse(result, "singleColorCanvas", singleColorCanvas);
    }
    // Must follow the refusals, since it turns them back into a purchase.
    if (fame >= 1.0f) {
        result.buying = true;
        result.bid += 300;
        Say(result, "isFamous", isFamous);
    }
    // Comes last so that the fame money is raised too: a bid of 100 becomes about 480, not 420.
    if (score.complementaryColor == 1.0f) result.bid = CeilBid(static_cast<float>(result.bid) * 1.2f);
    return result;
}

} // namespace bm
