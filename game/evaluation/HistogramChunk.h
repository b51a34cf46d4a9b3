#pragma once
// HistogramChunk: the colour histogram of one cell of a canvas's 16 x 16 grid, one count
// per bucket and channel.

#include <cstdint>
#include <vector>

namespace bm {

struct HistogramChunk {
    std::vector<int32_t> r;
    std::vector<int32_t> g;
    std::vector<int32_t> b;

    friend bool operator==(const HistogramChunk&, const HistogramChunk&) = default;
};

} // namespace bm
