/*
 * Parses paint layer sizes from JSON text, checking sides and chunk size of the accepted texts and
 * the exact message of the refused ones, so a reworded message fails here.
 */
#include "game/painting/PaintLayerSize.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(PaintLayerSize, ParsesSizesTheHistogramGridCanCut) {
    const auto ok = PaintLayerSize::Parse(R"({"width": 448, "height": 576})");
    ASSERT_TRUE(ok.ok()) << ok.message();
    EXPECT_EQ(ok->width, 448);
    EXPECT_EQ(ok->height, 576);
    // A chunk is a sixteenth of each side: 448 / 16 = 28 by 576 / 16 = 36 gives 28 x 36 = 1008
    // pixels.
    EXPECT_EQ(ok->PixelsPerChunk(), 1008);
    // Chunks of 64 x 511 pixels: 32,704, within a 16-bit count.
    EXPECT_TRUE(PaintLayerSize::Parse(R"({"width": 1024, "height": 8176})").ok());

    struct Case {
        const char* text;
        const char* message;
    };
    // The last row fixes the order of checks: a side above 524272 = 16 x 32767 is refused by
    // itself, while 16384 x 512 passes side by side and fails on the product 1024 x 32 = 32768.
    const Case cases[] = {
        {"[448, 576]", "not a JSON object"},
        {"{\"width\": 448", "not a JSON object"},
        {R"({"width": 448})", "\"height\" is not an integer"},
        {R"({"width": 448.5, "height": 576})", "\"width\" is not an integer"},
        {R"({"width": 450, "height": 576})", "\"width\" is 450, not a positive multiple of 16"},
        {R"({"width": 0, "height": 576})", "\"width\" is 0, not a positive multiple of 16"},
        {R"({"width": 448, "height": -16})", "\"height\" is -16, not a positive multiple of 16"},
        {R"({"width": 16384, "height": 512})", "16384 x 512 gives 32768 pixels per chunk, more than 32767"},
        {R"({"width": 17592186044416, "height": 17592186044416})", "\"width\" is 17592186044416, more than 524272"},
    };
    for (const Case& c : cases) {
        const auto parsed = PaintLayerSize::Parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.message(), c.message) << c.text;
    }
}

} // namespace
} // namespace bm
