#pragma once
// ImageSample: a CPU copy of a canvas's pixels, the input of the colour and histogram
// analyses. Pixels are in the order the texture hands them out (row after row, each
// row left to right); the number of rows is colors.size() / width.

#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace bm {

class Texture2D;

struct ImageSample {
    std::vector<Color> colors;
    int32_t width = 0;

    // A copy of the texture's CPU pixels in the order it hands them out (rows from the
    // bottom). Main thread.
    static ImageSample FromTexture(const Texture2D& texture);

    // Whole rows only; 0 when width is not positive.
    int32_t Rows() const { return width > 0 ? static_cast<int32_t>(colors.size() / static_cast<size_t>(width)) : 0; }
};

} // namespace bm
