#pragma once
// ComplementaryColors: the partner table of the colour order (ColorIndex) and the step that
// decides whether a painting's two main colours are complementary.
//
// The table is not symmetric: Brown's partner is LightBlue, LightBlue's is LightBrown.
// The neutral colours (indices 0 to 3) have partner White and never take part.

#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <span>

namespace bm {

class ComplementaryColors {
public:
    // Shares above these (strictly) are needed for the first and second colour.
    static constexpr float TopShare = 0.2f;
    static constexpr float SecondShare = 0.05f;

    // The partner of a colour index; -1 outside the colour order.
    static int32_t Partner(int32_t colorIndex);

    // 1 when the most used hue (the earliest of equal shares) has more than TopShare, the
    // most used other hue (one whose share differs from the top share) has more than
    // SecondShare, and that second hue is the top hue's partner; otherwise 0. Only indices
    // from ColorIndex::FirstHue on are considered; shorter arrays give 0.
    static float Evaluate(std::span<const float> colorDominance);

    // Sets score.complementaryColor from score.colorDominance.
    static void ComplementaryColorEvaluation(PaintingScore& score);
};

} // namespace bm
