/*
 * Draws into small render targets, reads the pixels back and compares them with values worked out
 * by hand or on the CPU, mostly to the exact byte. Blits, material passes and properties,
 * scissoring, region copies, sampling modes and blended drawing are covered this way. The fixture
 * makes new materials for each test, so properties set in one test do not reach another.
 * Read-backs hold the bottom row first, which puts pixel (x, y) at index y * width + x.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace bm::test {

namespace {
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class GraphicsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        fill = Material::Create("Test/Fill");
        dot = Material::Create("Test/Dot");
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // materials without checking them again.
        ASSERT_TRUE(fill->shader() && dot->shader());
    }
    std::shared_ptr<Material> fill;
    std::shared_ptr<Material> dot;
};

TEST_F(GraphicsTest, BlitWithoutMaterialCopiesEveryPixelExactly) {
    // A pattern with distinct values in every pixel and channel, odd size.
    auto src = std::make_shared<Texture2D>(13, 7);
    std::vector<Color32> px(13 * 7);
    // Alpha is 128 on the even pixels, so a blit that blended would alter them; only a plain copy
    // gives back the same bytes. Red wraps past 255 near the end, but stays distinct over the 91
    // pixels.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7 % 256), uint8_t(i % 2 ? 255 : 128)};
    src->SetPixels32(px);
    src->Apply();
    RenderTexture dst(13, 7, 0);
    Graphics::Blit(src.get(), &dst);
    EXPECT_EQ(ReadBack(&dst), px);
    // The blit leaves its destination as the active target, and the read-back does not change
    // that.
    EXPECT_EQ(RenderTexture::active(), &dst);
}

TEST_F(GraphicsTest, PassesDrawSingleOrAllInOrder) {
    auto two = Material::Create("Test/TwoPass");
    two->SetColor("_Color", Color(0, 0, 1, 1));
    two->SetColor("_Color2", Color(1, 0, 0, 0));
    RenderTexture dst(4, 4, 0);
    Fill(&dst, Color(0, 1, 0, 1));
    Graphics::Blit(nullptr, &dst, two.get(), 1);
    EXPECT_EQ(ReadBack(&dst)[5], (Color32{255, 255, 0, 255})); // red added onto green
    Graphics::Blit(nullptr, &dst, two.get(), 0);
    EXPECT_EQ(ReadBack(&dst)[5], kBlue);
    // The target is blue by now, and pass 1 alone would turn that into the expected magenta.
    // Starting from green again makes the result depend on pass 0 as well.
    Fill(&dst, Color(0, 1, 0, 1));
    Graphics::Blit(nullptr, &dst, two.get(), -1); // blue, then red added: both, in order
    // The order shows too: pass 0 overwrites what is there, so running it last would leave plain
    // blue.
    EXPECT_EQ(ReadBack(&dst), std::vector<Color32>(16, Color32{255, 0, 255, 255}));
}

TEST_F(GraphicsTest, MaterialPropertiesReachTheShader) {
    fill->SetFloat("_Float", 0.5f);
    fill->SetInt("_Int", 51);
    fill->SetVector("_Vector", {0, 0, 1, 0});
    auto src = SolidTexture(10, 2, kWhite);
    RenderTexture dst(2, 2, 0);
    Graphics::Blit(src.get(), &dst, fill.get(), 3);
    Color32 c = ReadBack(&dst)[0];
    // 0.5 * 255 is 127.5, which is stored as 128.
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 51);
    EXPECT_EQ(c.b, 255);
    // The alpha of 10 is the width of the 10 x 2 source, so this pass also shows that the size of
    // the source texture reaches the shader.
    EXPECT_EQ(c.a, 10);
}

TEST_F(GraphicsTest, ScissoredBlitChangesOnlyTheRectangle) {
    RenderTexture dst(32, 16, 0);
    Fill(&dst, Color::White());
    fill->SetColor("_Color", Color(1, 0, 0, 1));
    const RectInt rect{5, 3, 7, 4};
    Graphics::Blit(nullptr, &dst, fill.get(), 0, rect);
    std::vector<Color32> px = ReadBack(&dst);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(px[static_cast<size_t>(y * 32 + x)], rect.Contains(x, y) ? kRed : kWhite) << x << "," << y;
    // Later draws are not scissored any more.
    Graphics::Blit(nullptr, &dst, fill.get(), 0);
    // Pixel (0, 0) lies outside the rectangle, so it can only turn red if the scissor is off
    // again.
    EXPECT_EQ(ReadBack(&dst)[0], kRed);
}

TEST_F(GraphicsTest, DotPassPlacesTheDiscWherePixelCoordinatesSay) {
    auto canvas = SolidTexture(64, 32, kWhite);
    RenderTexture dst(64, 32, 0);
    // Pixel centres lie at half coordinates, so this is the middle of pixel (10, 20). The centre
    // of pixel (10, 22) is then exactly 2.0 away and still counts as inside.
    dot->SetVector("_PointA", {10.5f, 20.5f, 0, 0});
    dot->SetFloat("_BrushSize", 2.0f);
    dot->SetColor("_BrushColor", Color(0, 0, 1, 1));
    Graphics::Blit(canvas.get(), &dst, dot.get(), 0);
    std::vector<Color32> px = ReadBack(&dst);
    EXPECT_EQ(px[20 * 64 + 10], kBlue);   // the centre pixel, row 20 from the bottom
    EXPECT_EQ(px[22 * 64 + 10], kBlue);   // 2 pixels up: on the radius
    EXPECT_EQ(px[23 * 64 + 10], kWhite);  // 3 pixels up: outside
    // `dst` is never filled here, so the white far from the disc comes from the canvas given as
    // source.
    EXPECT_EQ(px[20 * 64 + 40], kWhite);
}

TEST_F(GraphicsTest, ScissoredStampWithRegionCopyMatchesTheFullCanvasStamp) {
    const float radius = 6.0f;
    auto stamp = [&](RenderTexture& canvas, glm::vec2 p, bool scissored) {
        dot->SetVector("_PointA", {p.x, p.y, 0, 0});
        // The canvas cannot be source and target of one blit, so the stamp is drawn into a
        // temporary and copied back.
        auto tmp = RenderTexture::GetTemporary(canvas.width(), canvas.height());
        int x0 = int(std::floor(p.x - radius)), y0 = int(std::floor(p.y - radius));
        // Rounding outwards keeps each pixel the disc can touch. For the point (28.25, 12.75) and
        // radius 6, x runs from floor(22.25) = 22 to ceil(34.25) = 35 and y from 6 to 19, a 13 x
        // 13 rectangle. It is not clipped to the canvas, and CopyTexture refuses regions that
        // reach outside, so the points must stay away from the edges.
        const RectInt rect{x0, y0, int(std::ceil(p.x + radius)) - x0, int(std::ceil(p.y + radius)) - y0};
        if (scissored) {
            Graphics::Blit(&canvas, tmp.get(), dot.get(), 0, rect);
            // The scissored blit wrote only `rect` in the temporary; the rest of it holds no
            // picture of the canvas, so nothing but `rect` may be copied back.
            Graphics::CopyTexture(tmp.get(), rect, &canvas, rect.x, rect.y);
        } else {
            Graphics::Blit(&canvas, tmp.get(), dot.get(), 0);
            Graphics::CopyTexture(tmp.get(), &canvas);
        }
        // The temporary is given back only after the copy has read from it.
        RenderTexture::ReleaseTemporary(tmp);
    };
    dot->SetFloat("_BrushSize", radius);
    dot->SetColor("_BrushColor", Color(0, 0, 1, 1));
    RenderTexture full(64, 32, 0), cut(64, 32, 0);
    for (RenderTexture* c : {&full, &cut}) Fill(c, Color::White());
    // The points are about 5.9 pixels apart with a radius of 6, so the discs overlap and the
    // second stamp has to keep what the first one painted.
    const glm::vec2 points[] = {{33.5f, 15.5f}, {28.25f, 12.75f}};
    for (glm::vec2 p : points) {
        stamp(full, p, false);
        stamp(cut, p, true);
    }
    std::vector<Color32> a = ReadBack(&full);
    EXPECT_EQ(a, ReadBack(&cut));
    // CPU reference: a pixel is painted when its centre lies within the radius of a point.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = false;
            for (glm::vec2 p : points) inside = inside || glm::distance(glm::vec2(x + 0.5f, y + 0.5f), p) <= radius;
            ASSERT_EQ(a[static_cast<size_t>(y * 64 + x)], inside ? kBlue : kWhite) << x << "," << y;
        }
}

TEST_F(GraphicsTest, CopyTextureCopiesWholeAndRegions) {
    RenderTexture a(8, 8, 0), b(8, 8, 0);
    Fill(&a, Color(1, 0, 0, 1));
    Fill(&b, Color::White());
    // The source region is 3 x 2 pixels, so at (4, 5) it covers x 4 to 6 and y 5 to 6.
    ASSERT_TRUE(Graphics::CopyTexture(&a, {1, 2, 3, 2}, &b, 4, 5));
    std::vector<Color32> px = ReadBack(&b);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(px[static_cast<size_t>(y * 8 + x)], (x >= 4 && x < 7 && y >= 5 && y < 7) ? kRed : kWhite) << x << "," << y;

    auto tex = SolidTexture(8, 8, kBlue);
    ASSERT_TRUE(Graphics::CopyTexture(tex.get(), &b));
    EXPECT_EQ(ReadBack(&b), std::vector<Color32>(64, kBlue));
}

TEST_F(GraphicsTest, RefusedCopiesAndBlitsChangeNothing) {
    RenderTexture a(8, 8, 0), small(4, 4, 0), floaty(8, 8, 0, RenderTextureFormat::ARGBFloat);
    Fill(&a, Color::White());
    // Capturing starts after the fill, so the count below holds just the four refused calls, one
    // error each.
    LogCapture log;
    EXPECT_FALSE(Graphics::CopyTexture(&small, &a));
    // A region from 6 with size 4 would end at 10, past the 8 pixels of the texture.
    EXPECT_FALSE(Graphics::CopyTexture(&a, {6, 6, 4, 4}, &a, 0, 0));
    EXPECT_FALSE(Graphics::CopyTexture(&floaty, &a));
    Graphics::Blit(&a, &a, fill.get(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(ReadBack(&a), std::vector<Color32>(64, kWhite));
}

TEST_F(GraphicsTest, FilterAndWrapModesDecideHowTexturesAreSampled) {
    auto src = std::make_shared<Texture2D>(2, 1);
    src->SetPixel(0, 0, Color::Black());
    src->SetPixel(1, 0, Color::White());
    src->Apply();
    RenderTexture dst(8, 1, 0);
    auto reds = [&] {
        std::vector<int> r;
        for (Color32 c : ReadBack(&dst)) r.push_back(c.r);
        return r;
    };
    src->SetFilterMode(FilterMode::Point);
    // Pixel x samples at u = (x + 0.5) / 8. Pixel 3 gets 0.4375 and still falls in the black
    // texel, pixel 4 gets 0.5625 and falls in the white one.
    Graphics::Blit(src.get(), &dst);
    EXPECT_EQ(reds(), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
    src->SetFilterMode(FilterMode::Bilinear);
    // Without clamping, the outermost pixels could mix with the texel from the opposite edge, and
    // the first would not be pure black.
    src->SetWrapMode(TextureWrapMode::Clamp);
    Graphics::Blit(src.get(), &dst);
    std::vector<int> smooth = reds();
    EXPECT_EQ(smooth.front(), 0);
    EXPECT_EQ(smooth.back(), 255);
    EXPECT_TRUE(std::is_sorted(smooth.begin(), smooth.end()));
    EXPECT_GT(smooth[3], 0);
    EXPECT_LT(smooth[3], 255);

    // Sampling at twice the coordinates: the right half is past the texture's edge.
    src->SetFilterMode(FilterMode::Point);
    // Clamp is still set from above. Now u = (x + 0.5) / 4, so pixels 4 to 7 sample from 1.125 to
    // 1.875: clamping gives the white edge, repeating starts again at black, and mirroring runs
    // back from white to black.
    Graphics::Blit(src.get(), &dst, fill.get(), 4);
    EXPECT_EQ(reds(), (std::vector<int>{0, 0, 255, 255, 255, 255, 255, 255}));
    src->SetWrapMode(TextureWrapMode::Repeat);
    Graphics::Blit(src.get(), &dst, fill.get(), 4);
    EXPECT_EQ(reds(), (std::vector<int>{0, 0, 255, 255, 0, 0, 255, 255}));
    src->SetWrapMode(TextureWrapMode::Mirror);
    Graphics::Blit(src.get(), &dst, fill.get(), 4);
    EXPECT_EQ(reds(), (std::vector<int>{0, 0, 255, 255, 255, 255, 0, 0}));
}

TEST_F(GraphicsTest, BlitToNullDrawsOnTheScreen) {
    fill->SetColor("_Color", Color(0, 0, 1, 1));
    Graphics::Blit(nullptr, nullptr, fill.get(), 0);
    EXPECT_EQ(ReadBack(nullptr)[100], kBlue);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(GraphicsTest, DrawTextureFillsAPixelRectangleAlphaBlended) {
    RenderTexture dst(16, 16, 0);
    Fill(&dst, Color::White());
    // DrawTexture takes no target of its own; it draws into the active one.
    RenderTexture::SetActive(&dst);
    auto halfRed = SolidTexture(2, 2, {255, 0, 0, 128});
    Graphics::DrawTexture({4, 4, 8, 4}, halfRed.get());
    std::vector<Color32> px = ReadBack(&dst);
    // With alpha 128 / 255, green and blue keep 255 * 127 / 255 = 127 of the white. Alpha is
    // blended with the same factors: 128 * 128 / 255 + 127 is about 191.
    EXPECT_EQ(px[5 * 16 + 5], (Color32{255, 127, 127, 191}));
    // The rectangle covers rows 4 to 7, so row 9 lies above it.
    EXPECT_EQ(px[9 * 16 + 5], kWhite);
}

} // namespace
} // namespace bm::test
