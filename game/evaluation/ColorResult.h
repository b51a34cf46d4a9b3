#pragma once
// ColorResult: one filled region, the index of its colour in the colour list and its size.

#include <cstdint>

namespace bm {

struct ColorResult {
    int32_t colorIndex = 0;
    int32_t count = 0;
};

} // namespace bm
