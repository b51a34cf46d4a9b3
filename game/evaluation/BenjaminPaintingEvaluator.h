#pragma once
// BenjaminPaintingEvaluator: the taste of a customer who wants a somewhat original picture
// with little pink, and only from an artist who is not yet famous.
//
// Criteria, in order: originality below 0.2 (failedOriginality), Pink above 0.15
// (failedPink). Afterwards: a single colour gives a fresh refusal (singleColorCanvas), else
// fame of at least 0.4 does (tooFamous); otherwise complementary colours raise the bid by 20 %.

#include "game/evaluation/CustomerPaintingEvaluator.h"

namespace bm {

class BenjaminPaintingEvaluator : public CustomerPaintingEvaluator {
public:
    static constexpr float TooFamous = 0.4f;

    std::vector<std::string> failedOriginality;
    std::vector<std::string> failedPink;
    std::vector<std::string> singleColorCanvas;
    std::vector<std::string> tooFamous;

    std::vector<LineArray> LineArrays() override;

    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const override;
    std::vector<Reason> CheckCriteria(const PaintingScore& score) const override;
    float GetCriteriaBonus(const PaintingScore& score) const override;
};

} // namespace bm
