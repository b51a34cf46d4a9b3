// The basic brush's stamps on the headless GL context, pixel by pixel against a CPU
// reference of the same shapes: a disc (dot) or a capsule (segment with round caps) of
// radius brush size + 0.5 pixels (plus the shader's slack), measured from pixel centres, everything else untouched.

#include "tests/support/RenderTestContext.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/painting/BasicBrushTool.h"
#include "game/painting/CanvasPainter.h"
#include "tests/support/TestGame.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <string>

namespace bm::test {
namespace {

constexpr int W = 64, H = 48;
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color32 kWhite32{255, 255, 255, 255};
// The paint shader's radius slack (a thousandth of a pixel) for centres right on the edge.
constexpr float kSlack = 0.001f;

// Pixel centres within `radius` of the segment a-b (a dot when a == b).
std::vector<Color32> Reference(std::vector<Color32> px, glm::vec2 a, glm::vec2 b, float radius, Color32 ink) {
    // Each pixel is tested against the nearest point of the segment, which yields a disc for a dot
    // and a capsule otherwise.
    glm::vec2 d = b - a;
    float len2 = glm::length2(d);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            // A dot has len2 of 0, so t is set to 0 instead of dividing by it. Clamping t makes
            // the round caps: from (10, 10) to (20, 10), the pixel centre (22.5, 10.5) gives 125 /
            // 100 = 1.25, which becomes 1, so its distance is taken from the end point.
            float t = len2 > 0 ? glm::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
            glm::vec2 q = a + d * t;
            if (glm::distance2(p, q) <= radius * radius) px[static_cast<size_t>(y * W + x)] = ink;
        }
    return px;
}

// Returns an empty string when the images match, so a test compares with "" and a failure prints
// the number of wrong pixels and the first of them. The loop runs over `got`, so `want` must be at
// least as long.
std::string Diff(const std::vector<Color32>& got, const std::vector<Color32>& want) {
    int bad = 0;
    std::string first;
    for (size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == want[i])) {
            if (bad++ == 0)
                first = fmt::format("first at ({}, {}): got {} {} {}, want {} {} {}", i % W, i / W, got[i].r, got[i].g, got[i].b,
                                    want[i].r, want[i].g, want[i].b);
        }
    return bad ? fmt::format("{} pixels differ, {}", bad, first) : "";
}

// Starts an engine for each test with one brush tool that paints on its own white 64 x 48 layer,
// so the result can be read back without a canvas screen around it.
class BrushStampTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        EngineConfig c;
        c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        c.dataDir = data_.str();
        c.configDir = config_.str();
        ASSERT_TRUE(Engine::Init(c).ok());
        GameObject* go = GameObject::Create("Brush");
        tool = go->AddComponent<BasicBrushTool>();
        tool->painterShader = Material::Create("Hidden/PaintShader");
        ASSERT_TRUE(tool->painterShader && tool->painterShader->shader());
        // Point filtering keeps neighbouring pixels from being mixed when the layer is sampled;
        // the comparisons here are exact and would not tolerate that.
        tool->canvasTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{
            .width = W, .height = H, .depthBits = 24, .filterMode = FilterMode::Point});
        Fill(tool->canvasTexture.get(), Color::White());
        tool->currentColor = kRed;
    }
    void TearDown() override {
        // Cleared first so that no pointer to the component is left once the engine is down.
        tool = nullptr;
        Engine::Shutdown();
        RenderTest::TearDown();
        Renderer::Shutdown(); // later suites of this process may expect no renderer
    }

    std::vector<Color32> Blank() const { return std::vector<Color32>(W * H, kWhite32); }
    std::vector<Color32> Layer() const { return ReadBack(tool->canvasTexture.get()); }

    TempDir data_, config_;
    BasicBrushTool* tool = nullptr;
};

struct DotCase {
    float size;
    glm::vec2 at;
};

TEST_F(BrushStampTest, DotIsADiscOfTheBrushColourOnly) {
    // Size 1 at (10, 10) has a radius of 1.501 and paints just the four pixels around that corner,
    // 0.707 away; the next centres are 1.581 away. The dots at (0, 0) and (63, 47) are cut by the
    // layer's edges, and size 81 covers the whole layer.
    const DotCase cases[] = {{1, {10, 10}}, {7, {31, 20}}, {3, {0, 0}}, {81, {40, 30}}, {5, {63, 47}}};
    for (bool scissored : {true, false})
        for (const DotCase& c : cases) {
            SCOPED_TRACE(fmt::format("size {} at ({}, {}), scissored {}", c.size, c.at.x, c.at.y, scissored));
            Fill(tool->canvasTexture.get(), Color::White());
            tool->scissoredStamps = scissored;
            tool->currentBrushSize = c.size;
            tool->DrawDot(c.at);
            EXPECT_EQ(Diff(Layer(), Reference(Blank(), c.at, c.at, c.size + 0.5f + kSlack, Color32::From(kRed))), "");
        }
    // Any temporary texture taken for the stamps must have been handed back by now.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

struct SegmentCase {
    const char* what;
    float size;
    glm::vec2 from, to;
    float m;
};

TEST_F(BrushStampTest, SegmentIsACapsuleFromThePreviousPointToTheSnappedPointer) {
    const SegmentCase cases[] = {
        {"slow, horizontal", 3, {10, 10}, {20, 10}, 16},
        {"slow, vertical", 2, {30, 5}, {30, 17}, 16},
        {"fast, slanted", 4, {5, 40}, {60, 12}, 1},
        {"fast, leaves the canvas", 6, {50, 20}, {90, 70}, 1},
        {"zero length", 5, {20, 20}, {20, 20}, 16},
        {"size 1", 1, {2, 3}, {45, 30}, 1},
        {"size 81 covers everything", 81, {1, 1}, {2, 1}, 16},
        {"snapped: 12.5 -> 12, 7.5 -> 8", 2, {4, 4}, {12.5f, 7.5f}, 16},
    };
    for (bool scissored : {true, false})
        for (const SegmentCase& c : cases) {
            SCOPED_TRACE(fmt::format("{}, scissored {}", c.what, scissored));
            // Without a fresh white layer the ink of the previous case would stay and show up as a
            // difference.
            Fill(tool->canvasTexture.get(), Color::White());
            tool->scissoredStamps = scissored;
            tool->currentBrushSize = c.size;
            // DrawLine is given just the end point and takes the start from here, so this has to
            // be set before the call.
            tool->previous = c.from;
            tool->DrawLine(c.to, c.m);
            // nearbyint rounds halves to the even neighbour in the default rounding mode, so 12.5
            // becomes 12 and 7.5 becomes 8. With std::round the first would be 13 and the
            // reference would be the wrong capsule. The start point is not snapped.
            glm::vec2 snapped(std::nearbyint(c.to.x), std::nearbyint(c.to.y));
            EXPECT_EQ(Diff(Layer(), Reference(Blank(), c.from, snapped, c.size + 0.5f + kSlack, Color32::From(kRed))), "");
        }
}

TEST_F(BrushStampTest, ScissoredStampsWriteTheSamePixelsAsFullCanvasPasses) {
    // A stroke with fractional pointer positions, sizes and colours changing on the way.
    const Color colours[] = {{0, 0, 0, 1}, {0.1f, 0.35f, 0.9f, 1}, {1, 0.92f, 0.1f, 1}};
    // Paints the same 40 steps on a white layer each time; just the scissor flag differs between
    // the two runs, so a different pixel means that the scissor rectangle cut off part of a stamp.
    auto paint = [&](bool scissored) {
        Fill(tool->canvasTexture.get(), Color::White());
        tool->scissoredStamps = scissored;
        glm::vec2 p(3.3f, 2.7f);
        // Replaces the point left by the other run, so both begin from the same state.
        tool->previous = glm::vec2(0);
        for (int i = 0; i < 40; ++i) {
            tool->currentColor = colours[i % 3];
            // Sizes run through 1, 3, 5 up to 13 and repeat after 7 steps, colours after 3 and
            // dots after 9, so the combinations keep shifting along the stroke.
            tool->currentBrushSize = static_cast<float>(1 + 2 * (i % 7));
            glm::vec2 next = p + glm::vec2(std::sin(i * 0.7f) * 9.1f + 1.3f, std::cos(i * 0.45f) * 7.7f + 0.4f);
            if (i % 9 == 0) tool->DrawDot(next);
            else tool->DrawLine(next, glm::distance(next, p) > 16 ? 1.0f : 16.0f);
            // Stores the unsnapped position, so the following segment starts at a fractional
            // point.
            tool->previous = next;
            p = next;
        }
        return Layer();
    };
    std::vector<Color32> scissored = paint(true);
    std::vector<Color32> full = paint(false);
    EXPECT_EQ(Diff(scissored, full), "");
    // Two blank layers would match as well, so the equality above proves something just together
    // with this check.
    EXPECT_NE(Diff(scissored, Blank()), "") << "the stroke painted nothing";
}

TEST(BrushStampBounds, CoverTheReachAndStayOnTheLayer) {
    // In x the reach is 10 - 3.5 = 6.5 to 20 + 3.5 = 23.5, and the rectangle spans 5 to 25: the
    // whole pixels touched plus one pixel of margin on each side. The other cases clamp this to
    // the layer, and a segment wholly outside gives an empty rectangle at the origin.
    EXPECT_EQ(BasicBrushTool::StampBounds({10, 10}, {20, 12}, 3.5f, 64, 48), (RectInt{5, 5, 20, 12}));
    EXPECT_EQ(BasicBrushTool::StampBounds({-5, -5}, {2, 2}, 1.5f, 64, 48), (RectInt{0, 0, 5, 5}));
    EXPECT_EQ(BasicBrushTool::StampBounds({200, 10}, {300, 10}, 2.5f, 64, 48), (RectInt{0, 0, 0, 0}));
    EXPECT_EQ(BasicBrushTool::StampBounds({30, 20}, {30, 20}, 81.5f, 64, 48), (RectInt{0, 0, 64, 48}));
}

TEST(CursorBuffer, EntryOfSideSizeMinusOneAndTheSmallestForSizeOne) {
    // For these odd sizes the index is (size - 3) / 2, so 81 gives 39. Size 1 would come out as -1
    // and shares entry 0 with size 3.
    const std::pair<float, int> cases[] = {{1, 0}, {3, 0}, {5, 1}, {7, 2}, {81, 39}};
    for (auto [size, index] : cases) EXPECT_EQ(CanvasPainter::CursorBufferIndex(size), index) << size;
}

} // namespace
} // namespace bm::test
