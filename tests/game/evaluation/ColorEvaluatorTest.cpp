/*
 * Checks how a canvas is split into colour regions and how their pixels are credited to a palette.
 * The evaluator grows a region from a seed pixel over all eight neighbours that are near the
 * seed's colour, then adds its size to one palette entry; regions of 25 pixels or more also count
 * as islands. Small hand-made canvases pin down the single rules. The last test compares whole
 * results with a plain implementation of the same analysis.
 */
#include "bench/evalLiteralColorEvaluator.h"
#include "game/evaluation/ColorEvaluator.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <random>

namespace bm {

// Lets GoogleTest print readable results on a mismatch. It is found through the namespace of
// EvaluationResult, so it must stay outside the unnamed namespace below.
void PrintTo(const EvaluationResult& r, std::ostream* os) {
    *os << "islands " << r.colorIslands << ", quantities";
    for (int32_t q : r.colorQuantity) *os << ' ' << q;
}

namespace {

using evaltest::Flat;
using evaltest::Paint;
using evaltest::PaintIndices;
using evaltest::Palette;

EvaluationResult Analyse(const ImageSample& sample, const std::vector<Color>& colors = Palette()) {
    return ColorEvaluator::Create(sample).EvaluteColors(colors);
}

// Pixels credited to any colour. It equals the canvas size unless the scan stops early.
int Total(const EvaluationResult& r) { return std::accumulate(r.colorQuantity.begin(), r.colorQuantity.end(), 0); }

TEST(ColorEvaluator, NearEqualsIsStrictPerChannelAndIgnoresAlpha) {
    const Color base{0.5f, 0.5f, 0.5f, 1.0f};
    // The differences of 0.04 are below the limit of 0.05, and the alpha values 1 and 0 play no
    // part.
    EXPECT_TRUE(ColorEvaluator::NearEquals(base, {0.54f, 0.46f, 0.5f, 0.0f}));
    EXPECT_FALSE(ColorEvaluator::NearEquals({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0625f})); // 0.0625 > 0.05
    EXPECT_FALSE(ColorEvaluator::NearEquals({0.25f, 0, 0}, {0.3125f, 0, 0}));
    // One channel that is 0.1 off is enough, though the other two are equal.
    EXPECT_FALSE(ColorEvaluator::NearEquals(base, {0.5f, 0.6f, 0.5f}));
}

TEST(ColorEvaluator, FlatCanvasIsOneIsland) {
    const EvaluationResult r = Analyse(PaintIndices(40, 30, [](int, int) { return 8; }));
    EXPECT_EQ(r.colorIslands, 1);
    ASSERT_EQ(r.colorQuantity.size(), 25u);
    EXPECT_EQ(r.colorQuantity[8], 1200);
    EXPECT_EQ(Total(r), 1200);
}

TEST(ColorEvaluator, DiagonalLineIsOneRegion) {
    // A one-pixel anti-diagonal of 30 black pixels on white. The white triangles touch
    // across it diagonally, so there are exactly two regions, both islands.
    const EvaluationResult r = Analyse(PaintIndices(30, 30, [](int x, int y) { return x + y == 29 ? 1 : 0; }));
    EXPECT_EQ(r.colorQuantity[1], 30);
    // 900 pixels less the 30 on the diagonal.
    EXPECT_EQ(r.colorQuantity[0], 870);
    EXPECT_EQ(r.colorIslands, 2);
}

TEST(ColorEvaluator, IslandNeedsTwentyFivePixels) {
    for (int size : {24, 25}) {
        // A red bar of `size` pixels in the first row of a white canvas.
        const EvaluationResult r = Analyse(PaintIndices(30, 10, [size](int x, int y) { return y == 0 && x < size ? 8 : 0; }));
        EXPECT_EQ(r.colorQuantity[8], size);
        // With 24 pixels the bar is credited to red, but only the white rest is an island.
        EXPECT_EQ(r.colorIslands, size == 25 ? 2 : 1) << size;
    }
}

TEST(ColorEvaluator, GradientIsComparedWithTheSeedColour) {
    // Steps of 0.02 per column: neighbours are near, the ends are not. Seeds at columns
    // 0, 3, 6, ... take three columns each (values within 0.05 of the seed's): six regions
    // of 30 pixels and one of 20, all credited to the only colour.
    const ImageSample s = Paint(20, 10, [](int x, int) { float v = 0.02f * static_cast<float>(x); return Color{v, v, v}; });
    // From a seed at 0, the columns at 0.02 and 0.04 join and 0.06 does not. Six such regions
    // cover 18 columns; the last two hold 20 pixels, too few for an island. Compared with its
    // neighbour instead, the whole canvas would be one region.
    const EvaluationResult r = Analyse(s, {Color{0, 0, 0}});
    EXPECT_EQ(r.colorIslands, 6);
    EXPECT_EQ(r.colorQuantity, (std::vector<int32_t>{200}));
}

TEST(ColorEvaluator, ScanStopsAfterTheRegionCap) {
    // Every pixel differs from all eight neighbours, so every pixel is its own region.
    const EvaluationResult r = Analyse(PaintIndices(60, 60, [](int x, int y) { return 4 + x % 3 + 3 * (y % 3); }));
    // Each region credits a single pixel, so the total equals the number of regions handled before
    // the scan stopped; 3600 were available.
    EXPECT_EQ(Total(r), ColorEvaluator::MaxRegions);
    EXPECT_EQ(r.colorIslands, 0);
}

TEST(ColorEvaluator, CreditsTheLowerIndexAmongNearColours) {
    const std::vector<Color> colors = {{1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0.52f, 0.5f, 0.5f}};
    // 0.51 is within 0.05 of both greys, at indices 1 and 2, and all 64 pixels go to the first
    // match.
    const EvaluationResult r = Analyse(Flat(8, 8, {0.51f, 0.5f, 0.5f}), colors);
    EXPECT_EQ(r.colorQuantity, (std::vector<int32_t>{0, 64, 0}));
}

TEST(ColorEvaluator, UnmatchedColourGoesToTheNearestPaletteColour) {
    // (0.9, 0.1, 0.1) is near no palette colour; Red (1, 0, 0) is the closest.
    const EvaluationResult r = Analyse(Paint(10, 10, [](int x, int) { return x < 5 ? Color{0.9f, 0.1f, 0.1f} : Color{1, 1, 1}; }));
    EXPECT_EQ(r.colorQuantity[8], 50);
    EXPECT_EQ(r.colorQuantity[0], 50);
    EXPECT_EQ(r.colorQuantity.size(), 25u);
    // Without colours there is no nearest one, and -1 says so.
    EXPECT_EQ(ColorEvaluator::FindColorIndex({}, Color{1, 0, 0}), -1);
}

TEST(ColorEvaluator, EmptyInputsGiveZeroResults) {
    // The quantities still have one entry per palette colour, so callers can index them even for
    // an empty image.
    EXPECT_EQ(Analyse(ImageSample{}), (EvaluationResult{0, std::vector<int32_t>(25, 0)}));
    // Five pixels at a width of 6 make no full row, so the height is 0.
    EXPECT_EQ(Analyse(ImageSample{std::vector<Color>(5, Color{1, 1, 1}), 6}).colorIslands, 0); // less than one row
    EXPECT_EQ(Analyse(Flat(4, 4, {1, 1, 1}), {}), (EvaluationResult{0, {}}));
}

// The fast analysis must match the plain transcription exactly.
TEST(ColorEvaluator, MatchesTheLiteralAnalysisOnRandomAndAdversarialCanvases) {
    // A fixed seed, so a failing canvas comes up again on the next run.
    std::mt19937 rng(1234);
    auto uniform = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Keeps each pixel within 0.05 of its palette colour, while two pixels of the same colour can
    // be up to 0.098 apart. The regions then depend on which pixel was the seed, and so on the
    // scan order.
    auto jitter = [&] { return std::uniform_real_distribution<float>(-0.049f, 0.049f)(rng); };
    const std::vector<Color>& palette = Palette();

    struct Case {
        const char* name;
        ImageSample sample;
    };
    std::vector<Case> cases;
    cases.push_back({"noise of 3 colours", PaintIndices(97, 61, [&](int, int) { return uniform(3) * 8; })});
    cases.push_back({"noise of all colours", PaintIndices(64, 48, [&](int, int) { return uniform(25); })});
    cases.push_back({"blobs", PaintIndices(80, 64, [&](int x, int y) { return ((x / 7) * 31 + (y / 5) * 17) % 6 == 0 ? uniform(25) : 0; })});
    cases.push_back({"jittered colours chain across seeds", Paint(50, 40, [&](int x, int y) {
        Color c = palette[static_cast<size_t>((x / 6 + y / 9) % 4)];
        return Color{c.r + jitter(), c.g + jitter(), c.b + jitter()};
    })});
    cases.push_back({"off-palette colours", Paint(33, 33, [&](int, int) {
        return Color{static_cast<float>(uniform(11)) / 10.0f, static_cast<float>(uniform(11)) / 10.0f, 0.3f};
    })});
    cases.push_back({"region cap", PaintIndices(70, 70, [](int x, int y) { return 4 + x % 3 + 3 * (y % 3); })});
    // The distance to the closest edge, taken modulo 2, gives nested square rings one pixel wide.
    cases.push_back({"spiral corridors", PaintIndices(41, 41, [](int x, int y) { return (std::min({x, y, 40 - x, 40 - y}) % 2) * 1; })});
    cases.push_back({"dense two-colour noise", PaintIndices(128, 96, [&](int, int) { return uniform(100) < 55 ? 17 : 0; })});
    cases.push_back({"concentric rings", PaintIndices(90, 70, [](int x, int y) {
        const int dx = x - 45, dy = y - 35;
        return (dx * dx + dy * dy) / 40 % 3;
    })});
    // Teeth run down every fourth column and meet only in the last rows: those at x = 0 and x = 4
    // share the block of columns 0 to 3, the second by a diagonal touch. Parts that look separate
    // for 60 rows must end up as one region.
    cases.push_back({"combs", PaintIndices(64, 64, [](int x, int y) { return (x % 4 == 0 && y < 60) || (y >= 60 && x % 8 < 4) ? 1 : 0; })});
    // Comparisons with NaN are false, so such a pixel is near nothing, not even itself. Both
    // versions must handle it alike.
    cases.push_back({"NaN pixels", Paint(20, 20, [&](int x, int y) {
        return (x * y) % 7 == 3 ? Color{std::nanf(""), 0, 0} : palette[static_cast<size_t>(uniform(2))];
    })});
    cases.push_back({"single row", PaintIndices(200, 1, [&](int, int) { return uniform(2); })});
    cases.push_back({"single column", PaintIndices(1, 200, [&](int, int) { return uniform(2); })});

    for (const Case& c : cases) {
        const EvaluationResult fast = ColorEvaluator::Create(c.sample).EvaluteColors(palette);
        const EvaluationResult plain = literal::EvaluteColors(c.sample, palette);
        EXPECT_EQ(fast, plain) << c.name;
        // Guards against a match of two empty results.
        EXPECT_GT(Total(fast), 0) << c.name;
    }
}

} // namespace
} // namespace bm
