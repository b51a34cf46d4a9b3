#pragma once
// LivelyPaintingEvaluator: the taste of customers who want original, busy, quickly painted
// pictures with plenty of strong colour (Colour18) and little of one disliked group.
//
// Criteria, in order: originality below O (notOriginal), colorComplexity below C
// (notComplexEnough), brushVelocity below V (lacksBrushVelocity), Colour18 below 0.4
// (lackingPreferredColors), the disliked group above D (tooMuchDislikedColors).
// Afterwards: a single-colour canvas is refused (singleColor, the bid stays); fame of at
// least 1 buys anyway at the bid + 300 (famous); the bid is then always raised by 1 %.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class LivelyPaintingEvaluator : public CustomerPaintingEvaluator {
public:
    struct Thresholds {
        float originality;             // O
        float colorComplexity;         // C
        float brushVelocity;           // V
        std::span<const int32_t> disliked;
        float dislikedShare;           // D
    };

    std::vector<std::string> notOriginal;
    std::vector<std::string> notComplexEnough;
    std::vector<std::string> lacksBrushVelocity;
    std::vector<std::string> lackingPreferredColors;
    std::vector<std::string> tooMuchDislikedColors;
    std::vector<std::string> singleColor;
    std::vector<std::string> famous;

    explicit LivelyPaintingEvaluator(Thresholds thresholds) : thresholds_(thresholds) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    Thresholds thresholds_;
};

} // namespace bm
