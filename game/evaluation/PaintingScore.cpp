/*
 * Renders a score as readable text for diagnostics.
 */
#include "game/evaluation/PaintingScore.h"

#include <fmt/format.h>

namespace bm {

std::string PaintingScore::ToString() const {
    std::string dominance;
    for (size_t i = 0; i < colorDominance.size(); ++i) {
        // The break goes between entries, so the block has no trailing newline; with no shares the
        // text keeps one empty line before the base price.
        if (i > 0) dominance += '\n';
        dominance += fmt::format("Color Dominance [{}]: {}", i + 1, colorDominance[i]);
    }
    return fmt::format(
        "Name: {}\nValid: {}\nOriginality: {}\nColor Complexity: {}\nBrush Length: {}\nBrush Time: {}\n"
        "Brush Strokes: {}\nBrush Velocity: {}\nTime Spent: {}\n{}\nBase Price: {}",
        name, valid ? "True" : "False", originality, colorComplexity, brushLength, brushTime, brushStrokes, brushVelocity,
        timeSpent, dominance, basePrice);
}

} // namespace bm
