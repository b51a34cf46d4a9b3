/*
 * Checks how a canvas becomes 256 chunks of red, green and blue bucket counts, how two such
 * histograms are compared, and how one travels as JSON text. Painted canvases go through Create
 * into a histogram, which then feeds EvaluateSameness, UniformChunkPixels or ToText, and
 * CreateFromText leads back from text. Both factories return either a value or a message, so the
 * error tests look for a telling part of the message. The tests share no state, since each one
 * builds its own canvases.
 */
#include "game/evaluation/HistogramEvaluator.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <regex>

namespace bm {
namespace {

using evaltest::Flat;
using evaltest::Paint;

// Uses EXPECT because ASSERT works only in functions returning void. On failure the caller still
// gets a default evaluator and runs on, with the test already marked as failed.
HistogramEvaluator MustCreate(const ImageSample& s) {
    auto h = HistogramEvaluator::Create(s);
    EXPECT_TRUE(h.ok()) << h.message();
    return h.ok() ? *h : HistogramEvaluator{};
}

TEST(HistogramEvaluator, CountsPixelsIntoBucketsAndChunks) {
    // 32 x 48: chunks of 2 x 3 pixels. One pixel stands out at (31, 47), the last chunk.
    const ImageSample s = Paint(32, 48, [](int x, int y) {
        // The three values show how a channel picks its bucket. The expected results agree with
        // multiplying by 7 and dropping the fraction: 0.999 gives 6.993 and bucket 6, 1.0 gives
        // bucket 7, 0.5 gives 3.5 and bucket 3.
        if (x == 31 && y == 47) return Color{0.999f, 1.0f, 0.5f};
        return Color{0, 0, 0};
    });
    const Histogram h = MustCreate(s).histogram;
    EXPECT_EQ(h.bucketsPerChannel, 8);
    EXPECT_EQ(h.pixelsInChunk, 6);
    // An ASSERT, so that a wrong chunk count ends the test before chunks 0 and 255 are indexed.
    ASSERT_EQ(h.chunks.size(), 256u);
    EXPECT_EQ(h.chunks[0].r, (std::vector<int32_t>{6, 0, 0, 0, 0, 0, 0, 0}));
    // The five black pixels of this chunk stay in bucket 0 and the bright one moves, so the counts
    // of a channel still add up to 6.
    const HistogramChunk& last = h.chunks[255];
    EXPECT_EQ(last.r, (std::vector<int32_t>{5, 0, 0, 0, 0, 0, 1, 0})); // 0.999 lands in bucket 6
    EXPECT_EQ(last.g, (std::vector<int32_t>{5, 0, 0, 0, 0, 0, 0, 1})); // exactly 1.0 in bucket 7
    EXPECT_EQ(last.b, (std::vector<int32_t>{5, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(std::regex_match(h.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << h.id;
    // A second histogram of the same pixels gets a new id, so an id names one evaluation and not
    // the content of the canvas.
    EXPECT_NE(MustCreate(s).histogram.id, h.id);
}

TEST(HistogramEvaluator, OutOfRangeChannelsStayInsideTheBuckets) {
    // On a 16 x 16 canvas a chunk is a single pixel, so chunk 0 shows where that one pixel went.
    // Values below 0 go to the first bucket and values above 1 to the last.
    const Histogram h = MustCreate(Paint(16, 16, [](int x, int) {
        return x == 0 ? Color{-3.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()} : Color{1, 1, 1};
    })).histogram;
    EXPECT_EQ(h.chunks[0].r, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h.chunks[0].g, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 1}));
    // NaN needs a rule of its own: it fails every ordered comparison, and converting it to an
    // integer is undefined in C++. The rule kept here is the last bucket.
    EXPECT_EQ(h.chunks[0].b, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(HistogramEvaluator, RefusesCanvasesTheGridCannotCut) {
    struct Case {
        const char* name;
        ImageSample sample;
        const char* message;
    };
    ImageSample ragged = Flat(32, 32, {1, 1, 1});
    // 32 x 32 is 1024 colors; five more make 1029, which is no whole number of 32-pixel rows.
    ragged.colors.resize(ragged.colors.size() + 5);
    // 100 / 16 is 6.25 and 60 / 16 is 3.75, so neither side splits into 16 equal parts. The other
    // side is a multiple of 16 in both cases, which leaves one reason to refuse.
    const Case cases[] = {
        {"width 100", Flat(100, 64, {1, 1, 1}), "100 wide, cannot be cut into 16 x 16 chunks"},
        {"height 60", Flat(64, 60, {1, 1, 1}), "cannot be cut"},
        {"empty", ImageSample{}, "cannot be cut"},
        {"partial row", ragged, "cannot be cut"},
        // 1024 x 32 pixels per chunk is one more than a 16-bit count holds.
        {"huge chunks", Flat(16 * 1024, 16 * 32, {1, 1, 1}), "chunks of 32768 pixels, more than the 32767"},
    };
    for (const Case& c : cases) {
        auto h = HistogramEvaluator::Create(c.sample);
        ASSERT_FALSE(h.ok()) << c.name;
        EXPECT_NE(h.message().find(c.message), std::string::npos) << c.name << ": " << h.message();
    }
}

TEST(HistogramEvaluator, SamenessOfCanvases) {
    const HistogramEvaluator white = MustCreate(Flat(64, 48, {1, 1, 1}));
    const HistogramEvaluator black = MustCreate(Flat(64, 48, {0, 0, 0}));
    // The edge at x = 32 falls between chunk columns 8 and 9 of 16, so half the chunks match white
    // fully and the other half not at all. That makes the 0.5 below exact.
    const HistogramEvaluator halfBlack = MustCreate(Paint(64, 48, [](int x, int) { return x < 32 ? Color{0, 0, 0} : Color{1, 1, 1}; }));
    // Red on white shares the red channel's bucket: a third of the difference.
    const HistogramEvaluator red = MustCreate(Flat(64, 48, {1, 0, 0}));

    // Despite its name the result is a distance: 0 for equal histograms, 1 for canvases with no
    // bucket in common. Swapping the two sides gives the same value for white and black.
    EXPECT_EQ(white.EvaluateSameness(white), 0.0f);
    EXPECT_EQ(white.EvaluateSameness(black), 1.0f);
    EXPECT_EQ(black.EvaluateSameness(white), 1.0f);
    EXPECT_EQ(white.EvaluateSameness(halfBlack), 0.5f);
    // Green and blue move from bucket 7 to bucket 0 while red stays, so two of three channels
    // differ. Two thirds has no exact float, hence the tolerance.
    EXPECT_NEAR(white.EvaluateSameness(red), 2.0f / 3.0f, 1e-5f);
    EXPECT_FALSE(white.Equals(black));
    EXPECT_TRUE(white.Equals(white));

    // The other histogram's own counts fields are never used (the text form leaves them 0).
    HistogramEvaluator blackFromText = *HistogramEvaluator::CreateFromText(black.ToText());
    EXPECT_EQ(white.EvaluateSameness(blackFromText), 1.0f);

    // A histogram of another shape cannot be compared: it counts as entirely different.
    HistogramEvaluator truncated = white;
    truncated.histogram.chunks.resize(10);
    EXPECT_EQ(white.EvaluateSameness(truncated), 1.0f);
    // Puts the full chunks back, so that the short green channel of chunk 7 is the only thing
    // wrong in the second comparison.
    truncated.histogram.chunks = white.histogram.chunks;
    truncated.histogram.chunks[7].g.resize(3);
    EXPECT_EQ(white.EvaluateSameness(truncated), 1.0f);
}

TEST(HistogramEvaluator, UniformChunkPixelsTellsTheCanvasSize) {
    // 64 x 48 gives chunks of 4 x 3 pixels. Whatever the colors, the buckets of one channel in one
    // chunk add up to 12, which is how the size can be told from the counts alone.
    const HistogramEvaluator painted = MustCreate(Paint(64, 48, [](int x, int y) { return Color{x < 20 ? 0.3f : 1.0f, 0, y * 0.02f}; }));
    EXPECT_EQ(painted.UniformChunkPixels(), 12);
    EXPECT_EQ(HistogramEvaluator::CreateFromText(painted.ToText())->UniformChunkPixels(), 12); // text form: no pixelsInChunk
    HistogramEvaluator uneven = painted;
    // One extra count makes the blue channel of chunk 200 add up to 13. Looking at the first chunk
    // or at red alone would miss it.
    ++uneven.histogram.chunks[200].b[3];
    EXPECT_EQ(uneven.UniformChunkPixels(), -1);
    EXPECT_EQ(HistogramEvaluator{}.UniformChunkPixels(), -1);
}

TEST(HistogramEvaluator, TextFormRoundTrip) {
    const HistogramEvaluator original = MustCreate(Paint(32, 32, [](int x, int y) { return Color{x / 31.0f, y / 31.0f, 0.5f}; }));
    const std::string text = original.ToText();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It fixes the order of the keys: id, then chunks, then r first inside a chunk.
    EXPECT_EQ(text.rfind("{\"id\":\"" + original.histogram.id + "\",\"chunks\":[{\"r\":[", 0), 0u) << text.substr(0, 80);
    auto parsed = HistogramEvaluator::CreateFromText(text);
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    EXPECT_EQ(parsed->histogram.id, original.histogram.id);
    EXPECT_EQ(parsed->histogram.chunks, original.histogram.chunks);
    // The text carries just the id and the chunks, so these two fields keep 0 after parsing.
    EXPECT_EQ(parsed->histogram.bucketsPerChannel, 0);
    EXPECT_EQ(parsed->histogram.pixelsInChunk, 0);

    nlohmann::json noId = nlohmann::json::parse(text);
    // A missing id is accepted and becomes an empty string, while an id of the wrong type is
    // refused in TextFormErrors.
    noId.erase("id");
    auto anonymous = HistogramEvaluator::CreateFromText(noId.dump());
    ASSERT_TRUE(anonymous.ok());
    EXPECT_EQ(anonymous->histogram.id, "");
}

TEST(HistogramEvaluator, TextFormErrors) {
    const nlohmann::json good = nlohmann::json::parse(MustCreate(Flat(16, 16, {1, 1, 1})).ToText());
    // Edits a fresh copy of the valid document, so a case differs from good text by its one
    // change.
    auto with = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = good;
        change(j);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The huge count is 2 to the power of 40, whose low 32 bits are all zero. Narrowed to 32 bits
    // before the range check it would pass as 0, so the check has to see the full value.
    const Case cases[] = {
        {"not JSON", "{\"id\": ", "not valid JSON"},
        {"array", "[1, 2]", "not a JSON object"},
        {"numeric id", with([](nlohmann::json& j) { j["id"] = 5; }), "\"id\" is not a string"},
        {"no chunks", with([](nlohmann::json& j) { j.erase("chunks"); }), "\"chunks\" is not an array"},
        {"255 chunks", with([](nlohmann::json& j) { j["chunks"].erase(0); }), "255 chunks, expected 256"},
        {"chunk not object", with([](nlohmann::json& j) { j["chunks"][3] = 1; }), "chunk 3 is not an object"},
        {"missing channel", with([](nlohmann::json& j) { j["chunks"][2].erase("g"); }), "chunk 2: \"g\" is not an array"},
        {"seven buckets", with([](nlohmann::json& j) { j["chunks"][9]["b"].erase(0); }), "chunk 9 has 7 buckets"},
        {"negative count", with([](nlohmann::json& j) { j["chunks"][0]["r"][0] = -1; }), "\"r\" holds -1, outside 0..32767"},
        {"huge count", with([](nlohmann::json& j) { j["chunks"][0]["r"][0] = 1LL << 40; }), "outside 0..32767"},
        {"fraction", with([](nlohmann::json& j) { j["chunks"][0]["r"][0] = 1.5; }), "not an integer"},
        {"long id", with([](nlohmann::json& j) { j["id"] = std::string(300, 'a'); }), "id of 300 bytes"},
    };
    for (const Case& c : cases) {
        auto h = HistogramEvaluator::CreateFromText(c.text);
        ASSERT_FALSE(h.ok()) << c.name;
        EXPECT_NE(h.message().find(c.message), std::string::npos) << c.name << ": " << h.message();
    }
}

} // namespace
} // namespace bm
