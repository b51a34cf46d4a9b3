/*
 * Checks the shipped default histograms against the shipped paint layer size, then uses them to
 * judge two generated canvases. The defaults are shared state loaded from the current assets path,
 * so the test copies them, restores the path and reloads before it asserts anything. The copies
 * then serve both the pixel counts and the sameness comparisons.
 */
#include "engine/data/Paths.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/painting/PaintLayerSize.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace bm {
namespace {

// The default histograms shipped under assets/resources/defaultPhists, made at the shipped
// paint layer size.
TEST(DefaultHistograms, ShippedTextsAreMadeAtThePaintLayerSize) {
    const std::string previous = Paths::AssetsPath();
    Paths::SetAssetsPath(BRUSHMONGER_SOURCE_ASSETS);
    const auto size = PaintLayerSize::Load();
    CanvasEvaluator::LoadDefaultHistograms();
    const std::vector<HistogramEvaluator> defaults = CanvasEvaluator::DefaultHistograms();
    Paths::SetAssetsPath(previous);
    CanvasEvaluator::LoadDefaultHistograms();
    // Asserted only after the path is restored, since a failed ASSERT leaves the test at once.
    ASSERT_TRUE(size.ok()) << size.message();

    ASSERT_EQ(defaults.size(), 7u);
    const int32_t pixels = size->PixelsPerChunk();
    for (const HistogramEvaluator& d : defaults) {
        EXPECT_EQ(d.UniformChunkPixels(), pixels) << d.histogram.id;
        // Each pixel falls into one bin per channel, so a channel's bins add up to the chunk's
        // pixel count.
        for (const HistogramChunk& c : d.histogram.chunks)
            for (const auto* channel : {&c.r, &c.g, &c.b})
                ASSERT_EQ(std::accumulate(channel->begin(), channel->end(), 0), pixels) << d.histogram.id;
    }

    // An untouched canvas of that size is the flat-white default; a new one is not.
    const HistogramEvaluator white = *HistogramEvaluator::Create(evaltest::Flat(size->width, size->height, {1, 1, 1}));
    ASSERT_EQ(white.histogram.pixelsInChunk, pixels);
    const HistogramEvaluator sunset = *HistogramEvaluator::Create(evaltest::Paint(size->width, size->height, [&](int x, int y) {
        return y > size->height * 2 / 5 ? Color{1, 0.5f, 0} : Color{0.4f, 0.26f, 0.13f + 0.6f * static_cast<float>(x) / static_cast<float>(size->width)};
    }));
    // A lower result means more alike, with 0 for identical, so the minimum finds the closest
    // default.
    float whiteBest = 1, sunsetBest = 1;
    for (const HistogramEvaluator& d : defaults) {
        whiteBest = std::min(whiteBest, white.EvaluateSameness(d));
        sunsetBest = std::min(sunsetBest, sunset.EvaluateSameness(d));
    }
    EXPECT_EQ(whiteBest, 0.0f);
    EXPECT_GT(sunsetBest, 0.3f);
    EXPECT_LE(sunsetBest, 1.0f);
}

} // namespace
} // namespace bm
