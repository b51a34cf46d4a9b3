#include "game/evaluation/ColorEvaluator.h"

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
                                 std::vector<Point>& stack, std::vector<size_t>& rejected) const {
    const int32_t width = fill.width;
    const Color seed = sample.colors[static_cast<size_t>(start.x) + static_cast<size_t>(start.y) * width];
    const int32_t colorIndex = FindColorIndex(colors, seed);

    stack.clear();
    stack.push_back(start);
    int32_t count = 0;
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        const size_t cell = static_cast<size_t>(p.x) + static_cast<size_t>(p.y) * width;
        if (!NearEquals(sample.colors[cell], seed)) {
            rejected.push_back(cell);
            continue;
        }
        fill.map[cell] = colorIndex;
        for (const Point offset : Neighbours) {
            const Point q = p + offset;
            if (q.x < 0 || q.y < 0 || q.x >= width || q.y >= rows) continue;
            int32_t& entry = fill.At(q.x, q.y);
            if (entry != FloodFillArray::Unassigned) continue;
            entry = FloodFillArray::Queued;
            stack.push_back(q);
        }
        ++count;
    }
    // Queued cells of other colours may seed later regions: only they still read Queued.
    for (size_t cell : rejected) fill.map[cell] = FloodFillArray::Unassigned;
    rejected.clear();
    return {colorIndex, count};
}

EvaluationResult ColorEvaluator::EvaluteColors(std::span<const Color> colors) const {
    EvaluationResult result;
    result.colorQuantity.assign(colors.size(), 0);
    const int32_t rows = sample.Rows();
    if (rows < 1 || colors.empty()) return result;

    FloodFillArray fill(sample.width, rows);
    std::vector<Point> stack;
    std::vector<size_t> rejected;
    int32_t regions = 0;
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < sample.width; ++x) {
            if (fill.At(x, y) >= 0) continue;
            const ColorResult region = Fill(fill, rows, {x, y}, colors, stack, rejected);
            result.colorQuantity[static_cast<size_t>(region.colorIndex)] += region.count;
            if (region.count >= IslandMinPixels) ++result.colorIslands;
            if (++regions >= MaxRegions) return result;
        }
    }
    return result;
}

} // namespace bm
