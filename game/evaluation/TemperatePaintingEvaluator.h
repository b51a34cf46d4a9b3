#pragma once
// TemperatePaintingEvaluator: the taste of customers who want a somewhat original, unhurried,
// not too plain picture in quiet colours (Colour20), without loud ones.
//
// Criteria, in order: originality below O (notOriginalLines), brushVelocity at least V
// (tooHastyLines), colorComplexity below C (tooSimpleLines), Colour20 below 0.25
// (badColorsLines), Loud above 0.2 (tooCrazyColorsLines). Afterwards: a single colour gives
// a fresh refusal (singleColorCanvas, bid 0); otherwise complementary colours raise the bid
// by 20 % and the bid gets + 10, also when the customer is not buying. Fame plays no part.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class TemperatePaintingEvaluator : public CustomerPaintingEvaluator {
public:
    struct Thresholds {
        float originality;     // O
        float brushVelocity;   // V
        float colorComplexity; // C
    };
    static constexpr int32_t BidAddition = 10;

    std::vector<std::string> notOriginalLines;
    std::vector<std::string> tooHastyLines;
    std::vector<std::string> tooSimpleLines;
    std::vector<std::string> badColorsLines;
    std::vector<std::string> tooCrazyColorsLines;
    std::vector<std::string> singleColorCanvas;

    explicit TemperatePaintingEvaluator(Thresholds thresholds) : thresholds_(thresholds) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    Thresholds thresholds_;
};

} // namespace bm
