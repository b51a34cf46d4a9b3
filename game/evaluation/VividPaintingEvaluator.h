#pragma once
// VividPaintingEvaluator: the taste of customers who want energetic pictures in bright
// colours (Bright18) rather than pale ones (Pale8).
//
// Criteria, in order: originality below 0.2 (notOriginalLines), brushVelocity below V
// (noEnergyLines), colorComplexity below C (noComplexityLines), Bright18 below 0.25
// (lacksColorsLines), Pale8 above 0.35 (wrongColorsLines). Afterwards: a single colour gives
// a fresh refusal (singleColorLines, bid 0); otherwise complementary colours raise the bid
// by 20 % and the bid gets + 5, also when the customer is not buying. Fame plays no part.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class VividPaintingEvaluator : public CustomerPaintingEvaluator {
public:
    struct Thresholds {
        float brushVelocity;   // V
        float colorComplexity; // C
    };
    static constexpr int32_t BidAddition = 5;

    std::vector<std::string> notOriginalLines;
    std::vector<std::string> noEnergyLines;
    std::vector<std::string> noComplexityLines;
    std::vector<std::string> lacksColorsLines;
    std::vector<std::string> wrongColorsLines;
    std::vector<std::string> singleColorLines;

    explicit VividPaintingEvaluator(Thresholds thresholds) : thresholds_(thresholds) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    Thresholds thresholds_;
};

} // namespace bm
