/*
 * Follows pixels between a texture's CPU array, render targets on the GPU, and PNG or JPEG bytes.
 * Arrays run row by row from the bottom while PNG files start at the top, so many checks are about
 * where a pixel lands. Most of them use a generated pattern whose channels vary with position,
 * which exposes shifts, flips and swapped channels. Tests that draw a filled texture call Apply
 * after setting its pixels.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace bm::test {

namespace {
// Builds w * h pixels, bottom row first, with the colour derived from the position: (2, 1) gives
// {34, 29, 15, 253}. The casts wrap at 256, so x = 63 gives 1071, stored as 47. Alpha varies too,
// which lets the round trips catch lost transparency.
std::vector<Color32> Pattern(int w, int h) {
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y * w + x)] = {uint8_t(x * 17), uint8_t(y * 29), uint8_t((x + y) * 5), uint8_t(255 - x * y)};
    return px;
}
} // namespace

using Texture2DTest = RenderTest;

TEST_F(Texture2DTest, GetPixelsRunsRowByRowFromTheBottomAsFloats) {
    Texture2D t(2, 2);
    t.SetPixel(0, 0, Color(1, 0, 0, 1));
    t.SetPixel(1, 0, Color(0, 1, 0, 1));
    t.SetPixel(0, 1, Color(0, 0, 1, 1));
    t.SetPixel(1, 1, Color(1, 1, 1, 0.2f));
    std::vector<Color> px = t.GetPixels();
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0], Color(1, 0, 0, 1));
    EXPECT_EQ(px[1], Color(0, 1, 0, 1));
    EXPECT_EQ(px[2], Color(0, 0, 1, 1));
    // Channels are stored as bytes: 0.2 * 255 is 51, and it reads back as 51 / 255.
    EXPECT_FLOAT_EQ(px[3].a, 51 / 255.0f);
}

TEST_F(Texture2DTest, NewAndResizedTexturesAreTransparentBlack) {
    Texture2D t(3, 3);
    t.SetPixel(1, 1, Color::White());
    t.Resize(5, 2);
    EXPECT_EQ(t.width(), 5);
    // Resizing discards the old content, the white pixel included, and leaves 5 * 2 = 10 clear
    // pixels.
    EXPECT_EQ(t.GetPixels(), std::vector<Color>(10, Color::Clear()));
    // Three pixels cannot fill a texture of ten, so the call reports failure.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3)));
}

TEST_F(Texture2DTest, ReadPixelsCopiesARectangleOfTheActiveTargetAndClipsTheRest) {
    auto src = std::make_shared<Texture2D>(8, 6);
    src->SetPixels32(Pattern(8, 6));
    src->Apply();
    RenderTexture rt(8, 6, 0);
    Graphics::CopyTexture(src.get(), &rt);
    // ReadPixels takes no source argument and reads whichever target is active, so this has to
    // come first.
    RenderTexture::SetActive(&rt);

    Texture2D dst(4, 4);
    // The rectangle is x, y, width, height: source columns 2 to 4 and rows 1 to 2 land at columns
    // 1 to 3 and rows 1 to 2. So (2, 1) arrives at (1, 1) and (4, 2) at (3, 2), while pixel 0
    // stays untouched.
    EXPECT_TRUE(dst.ReadPixels({2, 1, 3, 2}, 1, 1));
    std::vector<Color32> want = Pattern(8, 6);
    EXPECT_EQ(dst.GetPixels32()[1 * 4 + 1], want[1 * 8 + 2]);
    EXPECT_EQ(dst.GetPixels32()[2 * 4 + 3], want[2 * 8 + 4]);
    EXPECT_EQ(dst.GetPixels32()[0], Color32{});

    LogCapture log;
    EXPECT_TRUE(dst.ReadPixels({6, 4, 4, 4}, 0, 0)); // reaches past the source's corner
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reaches outside"));
    // Of the 4 x 4 rectangle at (6, 4), only columns 6 and 7 and rows 4 and 5 exist in the 8 x 6
    // source. The overlap is still copied, so (7, 5) arrives at (1, 1).
    EXPECT_EQ(dst.GetPixels32()[1 * 4 + 1], want[5 * 8 + 7]);
}

TEST_F(Texture2DTest, ReadFromReadsATargetUploadsAndKeepsTheActiveTarget) {
    auto src = std::make_shared<Texture2D>(8, 6);
    src->SetPixels32(Pattern(8, 6));
    src->Apply();
    RenderTexture rt(8, 6, 0), other(2, 2, 0);
    Graphics::CopyTexture(src.get(), &rt);
    // A different target is active on purpose: ReadFrom has to read rt all the same and then put
    // this one back.
    RenderTexture::SetActive(&other);

    Texture2D copy(3, 2);
    ASSERT_TRUE(copy.ReadFrom(&rt, {4, 3, 3, 2}));
    EXPECT_EQ(RenderTexture::active(), &other);
    std::vector<Color32> want = Pattern(8, 6);
    // The rectangle starts at (4, 3), so pixel 0 comes from there, and the copy's last pixel (2,
    // 1) comes from (6, 4).
    EXPECT_EQ(copy.GetPixels32()[0], want[3 * 8 + 4]);
    EXPECT_EQ(copy.GetPixels32()[1 * 3 + 2], want[4 * 8 + 6]);
    // Uploaded: drawing the copy gives the same pixels back.
    RenderTexture shown(3, 2, 0);
    Graphics::CopyTexture(&copy, &shown);
    EXPECT_EQ(ReadBack(&shown), std::vector<Color32>(copy.GetPixels32().begin(), copy.GetPixels32().end()));
}

TEST_F(Texture2DTest, PngRoundTripsOddSizesAndAlphaExactly) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {17, 5}, {64, 1}}) {
        Texture2D t(w, h);
        t.SetPixels32(Pattern(w, h));
        Result<std::vector<uint8_t>> png = t.EncodeToPNG();
        ASSERT_TRUE(png.ok()) << png.message();
        EXPECT_TRUE(ImageCodec::IsPNG(*png));
        // Starting at 1 x 1 shows that loading takes its size from the file and not from the
        // texture.
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(*png).ok());
        EXPECT_EQ(back.width(), w);
        EXPECT_EQ(back.height(), h);
        // The match is exact even where alpha is below 255, so colours must not be multiplied by
        // alpha on the way.
        EXPECT_EQ(std::vector<Color32>(back.GetPixels32().begin(), back.GetPixels32().end()), Pattern(w, h)) << w << "x" << h;
    }
}

TEST_F(Texture2DTest, PngFilesHoldTheTopRowFirst) {
    // A 1 x 2 PNG made by another tool: blue on top, red below.
    const std::vector<uint8_t> blueOverRed = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99, 0x81, 0xb6, 0x27, 0x00, 0x00, 0x00, 0x12, 0x49,
        0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0x60, 0x60, 0xf8, 0xff, 0x9f, 0xe1, 0x3f, 0x03, 0xc3, 0x7f, 0x00, 0x11, 0xf8,
        0x03, 0xfd, 0xf3, 0x05, 0xab, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(blueOverRed).ok());
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1)); // row 0 is the bottom
    EXPECT_EQ(t.GetPixel(0, 1), Color(0, 0, 1, 1));
    Result<std::vector<uint8_t>> again = t.EncodeToPNG();
    ASSERT_TRUE(again.ok());
    Result<DecodedImage> decoded = ImageCodec::Decode(*again);
    ASSERT_TRUE(decoded.ok());
    // Decode also returns the bottom row first, so red leads here although blue is the file's top
    // row.
    EXPECT_EQ(decoded->pixels, (std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}}));
}

TEST_F(Texture2DTest, JpegRoundTripIsClose) {
    Texture2D t(16, 8);
    // One flat colour for all 16 * 8 = 128 pixels keeps lossy compression from blurring edges into
    // the sample. The tolerance of 0.03 is a little under 8 steps of 255.
    std::vector<Color32> px(128, Color32{200, 40, 90, 255});
    t.SetPixels32(px);
    Result<std::vector<uint8_t>> jpg = t.EncodeToJPG(95);
    ASSERT_TRUE(jpg.ok());
    EXPECT_TRUE(ImageCodec::IsJPEG(*jpg));
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(*jpg).ok());
    EXPECT_EQ(back.width(), 16);
    Color c = back.GetPixel(5, 5);
    EXPECT_NEAR(c.r, 200 / 255.0f, 0.03f);
    EXPECT_NEAR(c.g, 40 / 255.0f, 0.03f);
    EXPECT_NEAR(c.b, 90 / 255.0f, 0.03f);
}

TEST_F(Texture2DTest, BadImageDataLeavesTheTextureAlone) {
    Texture2D t(2, 3);
    t.SetPixel(0, 0, Color::White());
    Result<std::vector<uint8_t>> png = t.EncodeToPNG();
    ASSERT_TRUE(png.ok());
    // The first half still starts with a valid PNG signature, so this case has to fail later than
    // the garbage bytes do.
    std::vector<uint8_t> truncated(png->begin(), png->begin() + static_cast<long>(png->size() / 2));
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A PNG header claiming 100000 x 100000 pixels must be refused before allocating.
    std::vector<uint8_t> huge = *png;
    // In a PNG the width starts at byte 16 and the height at byte 20, each as four bytes with the
    // highest first. 0x000186a0 is 100000.
    for (int i : {16, 20}) {
        huge[static_cast<size_t>(i)] = 0x00;
        huge[static_cast<size_t>(i) + 1] = 0x01;
        huge[static_cast<size_t>(i) + 2] = 0x86;
        huge[static_cast<size_t>(i) + 3] = 0xa0;
    }
    // The same texture goes through all three bad inputs, and its size and white pixel must
    // survive each one.
    for (const auto* bytes : {&truncated, &garbage, &huge}) {
        Status s = t.LoadImage(*bytes);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.GetPixel(0, 0), Color::White());
    }
}

TEST_F(Texture2DTest, WhiteTextureIsOpaqueWhite) {
    const auto& white = Texture2D::whiteTexture();
    ASSERT_TRUE(white);
    EXPECT_EQ(white->GetPixels(), std::vector<Color>(16, Color::White()));
    RenderTexture rt(3, 3, 0);
    Graphics::Blit(white.get(), &rt);
    // The white texture has 16 pixels and the target 9, so the Blit has to stretch it over the
    // whole target.
    EXPECT_EQ(ReadBack(&rt), std::vector<Color32>(9, Color32{255, 255, 255, 255}));
}

} // namespace bm::test
