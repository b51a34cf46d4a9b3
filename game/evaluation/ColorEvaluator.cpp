#include "game/evaluation/ColorEvaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bm {

ColorEvaluator ColorEvaluator::Create(ImageSample sample) {
    ColorEvaluator evaluator;
    evaluator.sample = std::move(sample);
    return evaluator;
}

bool ColorEvaluator::NearEquals(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < Tolerance && std::fabs(a.g - b.g) < Tolerance && std::fabs(a.b - b.b) < Tolerance;
}

int32_t ColorEvaluator::FindColorIndex(std::span<const Color> colors, const Color& seed) {
    for (size_t i = 0; i < colors.size(); ++i)
        if (NearEquals(colors[i], seed)) return static_cast<int32_t>(i);
    if (colors.empty()) return -1;
    int32_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < colors.size(); ++i) {
        const float dr = colors[i].r - seed.r, dg = colors[i].g - seed.g, db = colors[i].b - seed.b;
        const float d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

ColorResult ColorEvaluator::Fill(FloodFillArray& fill, int32_t rows, Point start, std::span<const Color> colors,
                                 std::vector<Point>& stack) const {
    const int32_t width = fill.width;
    const Color* pixels = sample.colors.data();
    int32_t* map = fill.map.data();
    const Color seed = pixels[static_cast<size_t>(start.x) + static_cast<size_t>(start.y) * width];
    const int32_t colorIndex = FindColorIndex(colors, seed);
    // A pixel joins the region when it is unassigned and near the seed's colour.
    auto joins = [&](size_t cell) { return map[cell] == FloodFillArray::Unassigned && NearEquals(pixels[cell], seed); };

    // Spans of a row instead of single pixels: the region is the same 8-connected set the
    // pixel-by-pixel fill finds, reached in fewer, sequential steps, and cells of other
    // colours are never marked, so nothing needs resetting afterwards.
    stack.clear();
    stack.push_back(start);
    int32_t count = 0;
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        const size_t row = static_cast<size_t>(p.y) * width;
        if (!joins(row + p.x)) continue; // taken by another span since it was queued
        int32_t left = p.x, right = p.x;
        while (left > 0 && joins(row + left - 1)) --left;
        while (right < width - 1 && joins(row + right + 1)) ++right;
        for (int32_t x = left; x <= right; ++x) map[row + x] = colorIndex;
        count += right - left + 1;
        // Rows above and below, including the diagonal neighbours of the span's ends.
        const int32_t from = std::max(left - 1, 0), to = std::min(right + 1, width - 1);
        for (const int32_t y : {p.y - 1, p.y + 1}) {
            if (y < 0 || y >= rows) continue;
            const size_t other = static_cast<size_t>(y) * width;
            bool inRun = false;
            for (int32_t x = from; x <= to; ++x) {
                const bool j = joins(other + x);
                if (j && !inRun) stack.push_back({x, y});
                inRun = j;
            }
        }
    }
    return {colorIndex, count};
}

EvaluationResult ColorEvaluator::EvaluteColors(std::span<const Color> colors) const {
    EvaluationResult result;
    result.colorQuantity.assign(colors.size(), 0);
    const int32_t rows = sample.Rows();
    if (rows < 1 || colors.empty()) return result;

    FloodFillArray fill(sample.width, rows);
    std::vector<Point> stack;
    int32_t regions = 0;
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < sample.width; ++x) {
            if (fill.At(x, y) >= 0) continue;
            const ColorResult region = Fill(fill, rows, {x, y}, colors, stack);
            result.colorQuantity[static_cast<size_t>(region.colorIndex)] += region.count;
            if (region.count >= IslandMinPixels) ++result.colorIslands;
            if (++regions >= MaxRegions) return result;
        }
    }
    return result;
}

} // namespace bm
