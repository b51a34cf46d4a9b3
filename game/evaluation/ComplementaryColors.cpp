/*
 * Decides from a painting's colour shares whether its two leading hues complement each other,
 * using a fixed partner table indexed by colour. The result is a plain 1 or 0, written back into
 * the same score.
 */
#include "game/evaluation/ComplementaryColors.h"

#include "game/evaluation/ColorIndex.h"

#include <array>

namespace bm {

namespace {

using C = ColorIndex;
constexpr std::array<int32_t, C::Count> Partners = {
    C::White,       C::White,      C::White,     C::White,     C::DarkBlue,  C::LightBlue,  C::LightPurple,
    C::DarkGreen,   C::Green,      C::LightGreen, C::LightBlue, C::Purple,    C::DarkMagenta, C::DarkRed,
    C::Red,         C::Magenta,    C::DarkBrown, C::Orange,    C::LightBrown, C::DarkYellow, C::LightBrown,
    C::Brown,       C::DarkGreen,  C::Green,     C::LightBrown,
};

} // namespace

int32_t ComplementaryColors::Partner(int32_t colorIndex) {
    if (colorIndex < 0 || colorIndex >= C::Count) return -1;
    return Partners[static_cast<size_t>(colorIndex)];
}

float ComplementaryColors::Evaluate(std::span<const float> d) {
    const size_t first = static_cast<size_t>(C::FirstHue);
    // Arrays without a single hue stop here, since the searches below start by reading d[first].
    if (d.size() <= first) return 0.0f;
    size_t top = first;
    for (size_t i = first; i < d.size(); ++i)
        if (d[i] > d[top]) top = i;
    size_t second = first;
    for (size_t i = first; i < d.size(); ++i)
        if (d[i] > d[second] && d[i] != d[top]) second = i;
    // The partner is looked up from the top hue only, so order matters: Orange 0.3 with LightBlue
    // 0.1 gives 1, the reverse gives 0.
    const bool complementary = d[top] > TopShare && d[second] > SecondShare &&
                               Partner(static_cast<int32_t>(top)) == static_cast<int32_t>(second);
    return complementary ? 1.0f : 0.0f;
}

void ComplementaryColors::ComplementaryColorEvaluation(PaintingScore& score) {
    score.complementaryColor = Evaluate(score.colorDominance);
}

} // namespace bm
