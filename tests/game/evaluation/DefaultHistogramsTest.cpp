#include "engine/data/Paths.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace bm {
namespace {

// The default histograms shipped under assets/resources/defaultPhists.
TEST(DefaultHistograms, ShippedTextsAreValidForTheEaselCanvas) {
    const std::string previous = Paths::AssetsPath();
    Paths::SetAssetsPath(BRUSHMONGER_SOURCE_ASSETS);
    CanvasEvaluator::LoadDefaultHistograms();
    const std::vector<HistogramEvaluator> defaults = CanvasEvaluator::DefaultHistograms();
    Paths::SetAssetsPath(previous);
    CanvasEvaluator::LoadDefaultHistograms();

    ASSERT_EQ(defaults.size(), 7u);
    // Made at 1024 x 768: every chunk counts 3072 pixels per channel.
    for (const HistogramEvaluator& d : defaults)
        for (const HistogramChunk& c : d.histogram.chunks)
            for (const auto* channel : {&c.r, &c.g, &c.b})
                ASSERT_EQ(std::accumulate(channel->begin(), channel->end(), 0), 3072) << d.histogram.id;

    // An untouched canvas of that size is the flat-white default; a new one is not.
    const HistogramEvaluator white = *HistogramEvaluator::Create(evaltest::Flat(1024, 768, {1, 1, 1}));
    const HistogramEvaluator sunset = *HistogramEvaluator::Create(evaltest::Paint(1024, 768, [](int x, int y) {
        return y > 300 ? Color{1, 0.5f, 0} : Color{0.4f, 0.26f, 0.13f + 0.0003f * static_cast<float>(x)};
    }));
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
