/*
 * Judges a painting by originality and its share of pink, then applies refusals that override that
 * judgement. CheckCriteria gives the reasons for rejection and GetCriteriaBonus measures the
 * distance from the same two limits. PostEvaluate has the last word on the result.
 */
#include "game/evaluation/BenjaminPaintingEvaluator.h"

#include "game/evaluation/ColorIndex.h"

#include <array>
#include <cmath>

namespace bm {

BM_REGISTER_TASTE(BenjaminPaintingEvaluator);

namespace {
constexpr std::array<int32_t, 1> BenjaminPink{ColorIndex::Pink};
} // namespace

// The pointers lead to this object's own vectors, so they hold only while it lives. The keys match
// those used with the reasons and refusals below.
std::vector<CustomerPaintingEvaluator::LineArray> BenjaminPaintingEvaluator::LineArrays() {
    return {{"failedOriginality", &failedOriginality},
            {"failedPink", &failedPink},
            {"singleColorCanvas", &singleColorCanvas},
            {"tooFamous", &tooFamous}};
}

std::vector<CustomerPaintingEvaluator::Reason> BenjaminPaintingEvaluator::CheckCriteria(const PaintingScore& score) const {
    std::vector<Reason> reasons;
    // Both limits are strict and tested independently: an originality of exactly 0.2 passes, and a
    // painting can fail on both counts.
    if (score.originality < 0.2f) reasons.push_back(Because("failedOriginality", failedOriginality));
    if (SumColorDominances(score, BenjaminPink) > 0.15f) reasons.push_back(Because("failedPink", failedPink));
    return reasons;
}

float BenjaminPaintingEvaluator::GetCriteriaBonus(const PaintingScore& score) const {
    // The mean distance from both limits: originality 0.6 and pink 0.05 give (0.4 + 0.1) / 2 =
    // 0.25. Distances count on either side, so the bonus is not negative.
    return (std::fabs(score.originality - 0.2f) + std::fabs(SumColorDominances(score, BenjaminPink) - 0.15f)) * 0.5f;
}

CustomerPaintingEvaluator::EvaluationResult BenjaminPaintingEvaluator::PostEvaluate(EvaluationResult result,
                                                                                    const PaintingScore& score,
                                                                                    float fame) const {
    if (IsSingleColor(score)) {
        // A new result replaces the one passed in, dropping its bid and lines.
        EvaluationResult refusal;
        Say(refusal, "singleColorCanvas", singleColorCanvas);
        return refusal;
    }
    if (fame >= TooFamous) {
        EvaluationResult refusal;
        Say(refusal, "tooFamous", tooFamous);
        return refusal;
    }
    // Only a value of exactly 1 raises the bid; anything lower leaves it unchanged.
    if (score.complementaryColor == 1.0f) result.bid = CeilBid(static_cast<float>(result.bid) * 1.2f);
    return result;
}

} // namespace bm
