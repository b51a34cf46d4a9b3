#pragma once
// The colour analysis written the plain way: after every fill it walks the whole map and
// turns every queued cell back into an unassigned one. Same results as
// ColorEvaluator::EvaluteColors, quadratic on noisy canvases. Kept as the reference the
// benchmark measures against and the tests compare with.

#include "game/evaluation/ColorEvaluator.h"

#include <span>
#include <vector>

namespace bm::literal {

// Neighbour offsets, in the order a fill queues them.
constexpr Point Neighbours[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

inline ColorResult Fill(const ImageSample& sample, FloodFillArray& fill, int32_t rows, int32_t x, int32_t y,
                        std::span<const Color> colors) {
    const Color seed = sample.colors[static_cast<size_t>(x) + static_cast<size_t>(y) * sample.width];
    const int32_t colorIndex = ColorEvaluator::FindColorIndex(colors, seed);
    std::vector<Point> stack{Point{x, y}};
    int32_t count = 0;
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        if (!ColorEvaluator::NearEquals(sample.colors[static_cast<size_t>(p.x) + static_cast<size_t>(p.y) * sample.width],
                                        seed))
            continue;
        fill.At(p.x, p.y) = colorIndex;
        for (Point offset : Neighbours) {
            Point q = p + offset;
            if (q.x >= 0 && q.y >= 0 && q.x < sample.width && q.y < rows && fill.At(q.x, q.y) == FloodFillArray::Unassigned) {
                stack.push_back(q);
                fill.At(q.x, q.y) = FloodFillArray::Queued;
            }
        }
        ++count;
    }
    for (int32_t& entry : fill.map)
        if (entry == FloodFillArray::Queued) entry = FloodFillArray::Unassigned;
    return {colorIndex, count};
}

inline EvaluationResult EvaluteColors(const ImageSample& sample, std::span<const Color> colors) {
    EvaluationResult result;
    result.colorQuantity.assign(colors.size(), 0);
    const int32_t rows = sample.Rows();
    if (rows < 1 || colors.empty()) return result;
    FloodFillArray fill(sample.width, rows);
    int32_t regions = 0;
    int32_t islands = 0;
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < sample.width; ++x) {
            if (fill.At(x, y) >= 0) continue;
            ColorResult region = Fill(sample, fill, rows, x, y, colors);
            result.colorQuantity[static_cast<size_t>(region.colorIndex)] += region.count;
            if (region.count > 24) ++islands;
            ++regions;
            if (regions >= ColorEvaluator::MaxRegions) {
                result.colorIslands = islands;
                return result;
            }
        }
    }
    result.colorIslands = islands;
    return result;
}

} // namespace bm::literal
