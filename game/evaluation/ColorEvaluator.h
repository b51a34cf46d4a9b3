#pragma once
// ColorEvaluator: splits a canvas into 8-connected regions of one colour and counts,
// per colour of a palette, the pixels its regions cover and how many regions are big
// enough to be colour islands.
//
//   ColorEvaluator eval = ColorEvaluator::Create(sample);       // main thread: copies pixels
//   EvaluationResult r = eval.EvaluteColors(palette);            // any thread: works on the copy
//
// A region grows from a seed pixel over unassigned neighbours that are NearEquals to the
// seed's colour (always the seed's, never the neighbour's). The scan visits pixels row by
// row and stops after MaxRegions fills; pixels not reached by then are counted nowhere.
// A region is credited to the first palette colour near its seed colour, or, when none
// is near, to the palette colour closest to it in RGB.
//
// A fill grows row spans and marks only the region's own cells, so no cell ever needs
// resetting and the cost is linear in the pixels touched; one map and one stack are
// allocated per call, nothing per pixel. The results are those of the pixel-by-pixel
// fill that queues every neighbour and resets the queued cells after each region.

#include "engine/core/Color.h"
#include "game/evaluation/ColorResult.h"
#include "game/evaluation/EvaluationResult.h"
#include "game/evaluation/FloodFillArray.h"
#include "game/evaluation/ImageSample.h"
#include "game/evaluation/Point.h"

#include <span>
#include <vector>

namespace bm {

class ColorEvaluator {
public:
    // Fills per analysis; the scan stops when this many regions are filled.
    static constexpr int32_t MaxRegions = 1600;
    // A region of at least this many pixels is a colour island.
    static constexpr int32_t IslandMinPixels = 25;
    // Per-channel tolerance of NearEquals (strict).
    static constexpr float Tolerance = 0.05f;

    ImageSample sample;

    static ColorEvaluator Create(ImageSample sample);

    // Region analysis against `colors` (colour-index order); colorQuantity has one entry
    // per colour. An empty palette or an empty sample gives 0 islands and zero quantities.
    EvaluationResult EvaluteColors(std::span<const Color> colors) const;

    // Red, green and blue each differ by less than Tolerance; alpha is ignored.
    static bool NearEquals(const Color& a, const Color& b);
    // The first index whose colour is NearEquals to `seed`; otherwise the index of the
    // colour nearest to it by RGB distance (the first of equals). -1 for an empty palette.
    static int32_t FindColorIndex(std::span<const Color> colors, const Color& seed);

private:
    // One fill from `start`; marks the region in `fill` and leaves every other cell as it was.
    ColorResult Fill(FloodFillArray& fill, int32_t rows, Point start, std::span<const Color> colors,
                     std::vector<Point>& stack) const;
};

} // namespace bm
