#pragma once
// PaintLayerSize: the easel canvas's size in pixels, one value in data that every canvas
// reads: the built-in resource "Painting/PaintLayer", {"width": 448, "height": 576}.
//
//   auto size = PaintLayerSize::Load();   // main thread or a tool, after Paths is set
//   if (!size) Log::Error("{}", size.message());
//
// The canvas painter sizes its canvas image, and so the paint layer, to it; scene layouts
// give the canvas image no size of their own. The default-histogram generator paints at it,
// so the shipped histograms count the pixels an easel canvas counts. The histogram cuts a
// canvas into a ChunkGrid x ChunkGrid grid and keeps 16-bit counts: width and height must
// be positive multiples of ChunkGrid, with at most MaxPixelsPerChunk pixels per cell.

#include "engine/core/Status.h"

#include <cstdint>
#include <string_view>

namespace bm {

struct PaintLayerSize {
    static constexpr const char* ResourcePath = "Painting/PaintLayer";
    static constexpr int32_t ChunkGrid = 16;
    static constexpr int32_t MaxPixelsPerChunk = 32767;

    int32_t width = 0;
    int32_t height = 0;

    // Pixels in one cell of the grid, as the histogram counts them.
    int32_t PixelsPerChunk() const { return (height * (width / ChunkGrid)) / ChunkGrid; }

    // Parses and checks {"width": W, "height": H}.
    static Result<PaintLayerSize> Parse(std::string_view text);
    // Reads ResourcePath from the built-in resources.
    static Result<PaintLayerSize> Load();
};

} // namespace bm
