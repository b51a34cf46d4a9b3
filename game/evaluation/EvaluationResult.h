#pragma once
// EvaluationResult: what the colour analysis of one canvas found.
//   colorIslands   regions of at least ColorEvaluator::IslandMinPixels (25) pixels
//   colorQuantity  one entry per colour of the list: pixels in that colour's regions

#include <cstdint>
#include <vector>

namespace bm {

struct EvaluationResult {
    int32_t colorIslands = 0;
    std::vector<int32_t> colorQuantity;

    friend bool operator==(const EvaluationResult&, const EvaluationResult&) = default;
};

} // namespace bm
