#pragma once
// RefinedPaintingEvaluator: the taste of customers who want original, rich, unhurried
// pictures, painted with care and time, with little of one bad colour group.
//
// Criteria, in order: originality below O (notOriginal), colorComplexity below 0.5
// (lacksComplexity), brushVelocity above 0.75 (tooHasty), Colour23 below 0.35
// (lacksRightColors), the bad group above 0.4 (tooMuchBadColors). Afterwards, in order: no
// strokes is refused (noBrushStrokes), so is less than 30 seconds of painting
// (spentTooLittleTime) and a single colour (singleColorCanvas); fame of at least 1 buys at
// the bid + 300 (isFamous); complementary colours raise the bid by 20 %.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class RefinedPaintingEvaluator : public CustomerPaintingEvaluator {
public:
    struct Thresholds {
        float originality; // O
        std::span<const int32_t> bad;
    };

    std::vector<std::string> notOriginal;
    std::vector<std::string> lacksComplexity;
    std::vector<std::string> tooHasty;
    std::vector<std::string> lacksRightColors;
    std::vector<std::string> tooMuchBadColors;
    std::vector<std::string> noBrushStrokes;
    std::vector<std::string> spentTooLittleTime;
    std::vector<std::string> singleColorCanvas;
    std::vector<std::string> isFamous;

    explicit RefinedPaintingEvaluator(Thresholds thresholds) : thresholds_(thresholds) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    Thresholds thresholds_;
};

} // namespace bm
