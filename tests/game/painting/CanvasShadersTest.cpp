// "Hidden/ClearShader" (the empty canvas and its composition onto the easel mesh) and
// "Hidden/CursorShader" (the brush outline of the cursor preview, the spray's specks and the
// steady pen's mark) on the headless context.

#include "tests/support/RenderTestContext.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

namespace bm::test {
namespace {

class CanvasShadersTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        Renderer::Shutdown(); // later suites of this process may expect no renderer
    }
};

std::shared_ptr<RenderTexture> Target(int w, int h) {
    return std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = w, .height = h, .filterMode = FilterMode::Point});
}

TEST_F(CanvasShadersTest, ClearTurnsAnySourceIntoOpaqueWhite) {
    auto clear = Material::Create("Hidden/ClearShader");
    ASSERT_TRUE(clear && clear->shader());
    auto layer = Target(16, 16);
    // Layer and source both have zero alpha and colours far from white, so neither keeping the old
    // pixels nor copying the source could pass. Their sizes differ too, 16 x 16 against 4 x 4.
    Fill(layer.get(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    Graphics::Blit(SolidTexture(4, 4, {10, 20, 30, 0}).get(), layer.get(), clear.get(), 0);
    for (const Color32& c : ReadBack(layer.get())) ASSERT_EQ(c, (Color32{255, 255, 255, 255}));
}

TEST_F(CanvasShadersTest, ComposeShowsTheBaseWhereThePaintIsWhite) {
    auto clear = Material::Create("Hidden/ClearShader");
    // Paint layer: white with one red pixel at (1, 0) and a blue one at (3, 2).
    auto paint = std::make_shared<Texture2D>(4, 4);
    paint->SetFilterMode(FilterMode::Point);
    // Pixels are stored row by row, so (x, y) is at y * 4 + x: the red one is entry 1 and the blue
    // one entry 11.
    std::vector<Color32> px(16, Color32{255, 255, 255, 255});
    px[1] = {255, 0, 0, 255};
    px[2 * 4 + 3] = {0, 0, 255, 255};
    paint->SetPixels32(px);
    paint->Apply();
    // The paint is set by name because the source of the Blit is already the base.
    clear->SetTexture("_PaintTex", paint);
    auto base = SolidTexture(4, 4, {200, 180, 150, 255});

    auto portrait = Target(4, 4);
    // Pass 1 composes the paint upright and pass 2, used below, turns it.
    Graphics::Blit(base.get(), portrait.get(), clear.get(), 1);
    std::vector<Color32> got = ReadBack(portrait.get());
    for (int i = 0; i < 16; ++i) {
        Color32 want = i == 1 ? Color32{255, 0, 0, 255} : i == 11 ? Color32{0, 0, 255, 255} : Color32{200, 180, 150, 255};
        EXPECT_EQ(got[static_cast<size_t>(i)], want) << "pixel " << i;
    }

    // Landscape: the paint turned a quarter turn, so paint pixel (px, py) lands on (py, 3 - px).
    auto landscape = Target(4, 4);
    Graphics::Blit(base.get(), landscape.get(), clear.get(), 2);
    got = ReadBack(landscape.get());
    // Red at (1, 0) lands on (0, 2), entry 8, and blue at (3, 2) lands on (2, 0), entry 2.
    EXPECT_EQ(got[static_cast<size_t>((3 - 1) * 4 + 0)], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(got[static_cast<size_t>((3 - 3) * 4 + 2)], (Color32{0, 0, 255, 255}));
    // Counting the pixels that are not the base colour rules out stray paint elsewhere; the two
    // checks above would not notice it.
    int painted = 0;
    for (const Color32& c : got) painted += c == Color32{200, 180, 150, 255} ? 0 : 1;
    EXPECT_EQ(painted, 2);
}

TEST_F(CanvasShadersTest, CursorOutlineTouchesTheEdgesAndFlipMirrorsIt) {
    auto cursor = Material::Create("Hidden/CursorShader");
    ASSERT_TRUE(cursor && cursor->shader());
    const int n = 40;
    // Sets the flip on the shared material for each draw and uses a new target, so a call does not
    // depend on the one before it.
    auto draw = [&](int pass, int flip) {
        cursor->SetInt("_Flip", flip);
        auto t = Target(n, n);
        Graphics::Blit(Texture2D::whiteTexture().get(), t.get(), cursor.get(), pass);
        return ReadBack(t.get());
    };
    auto at = [&](const std::vector<Color32>& px, int x, int y) { return px[static_cast<size_t>(y * n + x)]; };
    for (int pass : {0, 1}) {
        SCOPED_TRACE(pass);
        std::vector<Color32> plain = draw(pass, 0), flipped = draw(pass, 1);
        EXPECT_GT(at(plain, n / 2, 0).a, 128) << "ring at the bottom edge";
        EXPECT_GT(at(plain, 0, n / 2).a, 128) << "ring at the left edge";
        // The middle of this pixel is 19.5 * 1.414 = 27.6 pixels from the centre of the image,
        // while a ring that touches the edges reaches 20 at most.
        EXPECT_EQ(at(plain, 0, 0).a, 0) << "outside the ring";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) ASSERT_EQ(at(flipped, x, y), at(plain, n - 1 - x, y)) << x << ", " << y;
    }
    // Pass 0 draws the large cursor and pass 1 the small one.
    std::vector<Color32> large = draw(0, 0), small = draw(1, 0);
    EXPECT_EQ(at(large, n / 2, n / 2).a, 0) << "the large cursor is hollow";
    EXPECT_GT(at(small, n / 2, n / 2).a, 128) << "the small cursor marks its centre";
    // A cursor with equal halves would pass the mirror check above even if the flip did nothing,
    // so at least one pixel must differ from its mirror image.
    bool asymmetric = false;
    for (int y = 0; y < n && !asymmetric; ++y)
        for (int x = 0; x < n; ++x) asymmetric |= !(at(large, x, y) == at(large, n - 1 - x, y));
    EXPECT_TRUE(asymmetric) << "the notch shows which way the cursor faces";
}

TEST_F(CanvasShadersTest, TheSprayCursorShowsItsNoiseSpecksAndThePenMarkItsPoint) {
    auto cursor = Material::Create("Hidden/CursorShader");
    ASSERT_TRUE(cursor && cursor->shader());
    // a 4 x 4 noise texture whose red channel is low (a speck) on a checkerboard
    auto noise = std::make_shared<Texture2D>(4, 4, TextureFormat::ARGB32);
    // Green and blue run opposite to red, so a shader that read the wrong channel would show the
    // specks on the other squares.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) noise->SetPixel(x, y, (x + y) % 2 ? Color{0.1f, 0.9f, 0.9f, 1} : Color{0.9f, 0.1f, 0.1f, 1});
    noise->Apply();
    cursor->SetTexture("_CursorTex", noise);
    cursor->SetFloat("_Ratio", 1.0f); // the cursor sees the whole texture
    const int n = 40;
    auto draw = [&](Texture* source, int pass) {
        auto t = Target(n, n);
        Graphics::Blit(source, t.get(), cursor.get(), pass);
        return ReadBack(t.get());
    };
    auto at = [&](const std::vector<Color32>& px, int x, int y) { return px[static_cast<size_t>(y * n + x)]; };
    // Each noise pixel covers 40 / 4 = 10 pixels of the cursor. (15, 25) falls in column 1, row 2;
    // the sum of 3 is odd, so it is a speck, while (15, 15) gives 2 and is not.
    auto speck = [](int x, int y) { return (x / 10 + y / 10) % 2 == 1; };
    // pixels well inside the ring, away from the checker's seams
    const int probes[][2] = {{15, 15}, {15, 25}, {25, 15}, {25, 25}, {12, 20}, {20, 12}};

    std::vector<Color32> large = draw(Texture2D::whiteTexture().get(), 0);
    auto sample = SolidTexture(n, n, Color32{240, 120, 20, 255});
    // Pass 3 takes its colour from the source and its shape from the noise: the sample's exact
    // colour at a speck, transparent black between them.
    std::vector<Color32> image = draw(sample.get(), 3);
    for (const auto& p : probes) {
        SCOPED_TRACE(fmt::format("({}, {})", p[0], p[1]));
        EXPECT_EQ(at(large, p[0], p[1]).a > 0, speck(p[0], p[1])) << "the large cursor shows the can's specks";
        EXPECT_EQ(at(image, p[0], p[1]), speck(p[0], p[1]) ? (Color32{240, 120, 20, 255}) : (Color32{0, 0, 0, 0}))
            << "the cursor image: the sample's colour at the specks";
    }
    EXPECT_GT(at(large, n / 2, 0).a, 128) << "the ring stays";

    std::vector<Color32> mark = draw(Texture2D::whiteTexture().get(), 2);
    EXPECT_GT(at(mark, n / 2, n / 2).a, 128) << "the steady pen's mark has a dot at its point";
    EXPECT_GT(at(mark, n / 2, 0).a, 128) << "and a ring at its edge";
    // This pixel, (20, 10), lies halfway between the ring and the dot. The noise is still set on
    // the material and has a speck there, so the gap also shows that the mark is drawn without it.
    EXPECT_EQ(at(mark, n / 2, n / 4).a, 0) << "with a gap between";
}

} // namespace
} // namespace bm::test
