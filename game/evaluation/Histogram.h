#pragma once
// Histogram: the colour distribution of one canvas, cut into a 16 x 16 grid of chunks
// (row-major: chunk index = column + 16 * row), each with bucketsPerChannel counts per
// channel. bucketsPerChannel and pixelsInChunk are 0 for histograms read from the text
// form, which does not carry them.

#include "game/evaluation/HistogramChunk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct Histogram {
    std::string id;                       // a GUID for a new canvas; empty when absent
    std::vector<HistogramChunk> chunks;
    int32_t bucketsPerChannel = 0;
    int32_t pixelsInChunk = 0;

    friend bool operator==(const Histogram&, const Histogram&) = default;
};

} // namespace bm
