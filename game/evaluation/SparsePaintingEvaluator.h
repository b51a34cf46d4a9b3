#pragma once
// SparsePaintingEvaluator: the taste of customers who want original, plain pictures of few
// strokes, with little of one disliked group, that still took some time.
//
// Criteria, in order: originality below 0.45 (notOriginal), colorComplexity above 0.15
// (tooComplex), brushStrokes above 0.2 (tooManyBrushStrokes), the disliked group above D,
// compared in double precision (dislikedColors). Afterwards, in order: a single colour with
// originality above 0.45 (double) is bought (singleColor; the bid stays as it was, 0 when a
// criterion failed); less than T seconds of painting is refused (spentTooLittleTime); fame
// of at least 1 buys at the bid + 300 (famous). No complementary-colour bonus.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class SparsePaintingEvaluator : public CustomerPaintingEvaluator {
public:
    struct Thresholds {
        std::span<const int32_t> disliked;
        double dislikedShare; // D
        float minTimeSpent;   // T, seconds
    };

    std::vector<std::string> notOriginal;
    std::vector<std::string> tooComplex;
    std::vector<std::string> tooManyBrushStrokes;
    std::vector<std::string> dislikedColors;
    std::vector<std::string> singleColor;
    std::vector<std::string> spentTooLittleTime;
    std::vector<std::string> famous;

    explicit SparsePaintingEvaluator(Thresholds thresholds) : thresholds_(thresholds) {}
    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;

private:
    Thresholds thresholds_;
};

} // namespace bm
