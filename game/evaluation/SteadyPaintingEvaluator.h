#pragma once
// SteadyPaintingEvaluator: the taste of customers who want original, calm, not too busy
// pictures in broad colours, with no colour family taking over.
//
// Criteria, in order: originality below 0.35 (notOriginal), brushVelocity at least 0.65
// (tooHasty), colorComplexity above 0.5 (tooComplex), brushStrokes below 0.02 but above 0
// (tooFewStrokes), Colour19 below 0.35 (dislikedColors), the family group above 0.4
// (lacksLikedColors). Afterwards, in order: no strokes at all is refused (zeroStrokes), so
// is a single colour (singleColor); fame of at least 1 buys at the bid + 300 (famous);
// complementary colours raise the bid by 20 %.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class SteadyPaintingEvaluator : public CustomerPaintingEvaluator {
public:
    std::vector<std::string> notOriginal;
    std::vector<std::string> tooHasty;
    std::vector<std::string> tooComplex;
    std::vector<std::string> tooFewStrokes;
    std::vector<std::string> dislikedColors;
    std::vector<std::string> lacksLikedColors;
    std::vector<std::string> zeroStrokes;
    std::vector<std::string> singleColor;
    std::vector<std::string> famous;

    explicit SteadyPaintingEvaluator(std::span<const int32_t> family) : family_(family) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    std::span<const int32_t> family_;
};

} // namespace bm
