#pragma once
// FloodFillArray: the working map of one colour analysis, one entry per sample pixel.
//   Unassigned (-1)  not yet part of any region
//   Queued (-2)      queued by the fill in progress
//   0 and above      the colour index of the region that owns the pixel

#include <cstdint>
#include <vector>

namespace bm {

struct FloodFillArray {
    static constexpr int32_t Unassigned = -1;
    static constexpr int32_t Queued = -2;

    std::vector<int32_t> map;
    int32_t width = 0;

    FloodFillArray() = default;
    FloodFillArray(int32_t width_, int32_t rows) : map(static_cast<size_t>(width_) * rows, Unassigned), width(width_) {}

    int32_t& At(int32_t x, int32_t y) { return map[static_cast<size_t>(x) + static_cast<size_t>(y) * width]; }
};

} // namespace bm
