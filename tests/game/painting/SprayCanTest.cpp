// The spray can on the headless GL context: where its specks may fall and what colour they
// are, how the frame's duration and holding still add paint, the press rules of its draw
// update and the band around the canvas where it sounds.

#include "tests/support/RenderTestContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/SprayBrushTool.h"
#include "game/painting/StrokeRecorder.h"
#include "tests/support/TestGame.h"

#include <cmath>
#include <cstdlib>

namespace bm::test {
namespace {

// Width and height differ, so swapped axes would show up in the tests.
constexpr int kSprayW = 96, kSprayH = 128;
const Color32 kSprayWhite{255, 255, 255, 255};

// Sets up the spray tool on a canvas object without the rest of the game. Tests either call Spray
// through HoldAt or go through DrawUpdate, then read the canvas texture back and count the pixels
// that are no longer white.
class SprayCanTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        EngineConfig c;
        c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        c.dataDir = data_.str();
        c.configDir = config_.str();
        ASSERT_TRUE(Engine::Init(c).ok());
        // Seeded before the tool is built, so that its random choices repeat from run to run.
        Random::InitState(7);
        GameObject* go = CreateUIObject("Canvas Image");
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        // With the pivot at zero, canvas positions count from the corner of the rectangle.
        rt->pivot = glm::vec2(0.0f);
        rt->SetSize({kSprayW, kSprayH});
        go->AddComponent<CanvasPainter>();
        tool = go->AddComponent<SprayBrushTool>();
        tool->Construct();
        ASSERT_TRUE(tool->sprayShader && tool->sprayShader->shader());
        // The test supplies the layer the tool paints on. It must be there and filled with white
        // before activation, since white is what Painted() takes for untouched.
        tool->canvasTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{
            .width = kSprayW, .height = kSprayH, .depthBits = 24, .filterMode = FilterMode::Point});
        Fill(tool->canvasTexture.get(), Color::White());
        tool->OnActivate(nullptr);
    }
    void TearDown() override {
        // The engine's shutdown ends the tool's life, so the pointer is dropped first. The engine
        // then goes before the render context it draws with.
        tool = nullptr;
        Engine::Shutdown();
        RenderTest::TearDown();
        Renderer::Shutdown(); // later suites of this process may expect no renderer
    }

    void Use(Color ink, float size) {
        tool->OnColorChange(ink);
        tool->OnBrushSizeChange(size);
    }
    // `frames` puffs at canvas pixel `at`, each of `delta` seconds, on a clock from 1 s.
    void HoldAt(glm::vec2 at, int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            // The clock is set by hand and begins at 1 s again on each call, so two equal calls
            // see equal times.
            Time::time = 1.0 + i * (1.0 / 60.0);
            // Spray takes positions as fractions of the canvas: pixel 48, 64 becomes 0.5, 0.5.
            tool->Spray({at.x / kSprayW, at.y / kSprayH}, delta);
        }
    }
    std::vector<Color32> Layer() const { return ReadBack(tool->canvasTexture.get()); }
    static int Painted(const std::vector<Color32>& px) {
        int n = 0;
        for (const Color32& c : px) n += !(c == kSprayWhite);
        return n;
    }

    TempDir data_, config_;
    SprayBrushTool* tool = nullptr;
};

// Counts pixels whose red differs from the pixel before, row ends included. More than 96 x 128 / 2
// = 6144 changes rule out a flat or coarsely blocked texture.
TEST_F(SprayCanTest, TheNoiseTextureCoversTheCanvasWithOpaqueRandomColours) {
    ASSERT_EQ(tool->brushTexture->width(), kSprayW);
    ASSERT_EQ(tool->brushTexture->height(), kSprayH);
    int distinct = 0;
    Color previous = tool->brushTexture->GetPixel(0, 0);
    for (int y = 0; y < kSprayH; ++y)
        for (int x = 0; x < kSprayW; ++x) {
            Color c = tool->brushTexture->GetPixel(x, y);
            ASSERT_EQ(c.a, 1.0f) << x << ", " << y;
            distinct += c.r != previous.r;
            previous = c;
        }
    EXPECT_GT(distinct, kSprayW * kSprayH / 2);
}

struct SprayCase {
    const char* what;
    Color ink;
    float size;
    glm::vec2 at;
};

// Colour and distance are checked for every painted pixel, so a single stray speck fails. The
// corner and far edge cases put part of the spray circle outside the canvas.
TEST_F(SprayCanTest, SpecksAreTheBrushColourWithinTheRadiusAndBuildUpWhileHeldStill) {
    const SprayCase cases[] = {
        {"small, centre", {0.86f, 0.2f, 0.16f, 1.0f}, 4, {48, 64}},
        {"large, centre", {0.12f, 0.3f, 0.72f, 1.0f}, 30, {48, 64}},
        {"at a corner", {0.1f, 0.1f, 0.1f, 1.0f}, 12, {0, 0}},
        {"on the far edge", {0.95f, 0.8f, 0.2f, 1.0f}, 10, {95, 127}},
    };
    for (const SprayCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(tool->canvasTexture.get(), Color::White());
        Use(c.ink, c.size);
        HoldAt(c.at, 1, 1.0f / 60.0f);
        // This may be small for a small brush, so it serves as a starting value and is not checked
        // itself.
        const int afterOne = Painted(Layer());
        HoldAt(c.at, 120, 1.0f / 60.0f); // two seconds held still
        const std::vector<Color32> px = Layer();
        EXPECT_GT(Painted(px), afterOne) << "holding still keeps adding paint";
        const Color32 ink = Color32::From(c.ink);
        for (int y = 0; y < kSprayH; ++y)
            for (int x = 0; x < kSprayW; ++x) {
                const Color32& p = px[static_cast<size_t>(y * kSprayW + x)];
                if (p == kSprayWhite) continue;
                // 0.05 x 255 = 12.75, rounded up to 13.
                ASSERT_LE(std::abs(p.r - ink.r), 13) << x << ", " << y; // 0.05 per channel
                ASSERT_LE(std::abs(p.g - ink.g), 13) << x << ", " << y;
                ASSERT_LE(std::abs(p.b - ink.b), 13) << x << ", " << y;
                // Measured from the pixel's centre, hence the half; brush size is used as a radius
                // here.
                ASSERT_LE(glm::distance(glm::vec2(x + 0.5f, y + 0.5f), c.at), c.size + 0.01f) << x << ", " << y;
            }
    }
    // Temporary render textures taken while spraying must have been given back, or they would pile
    // up with each puff.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(SprayCanTest, ALongerFrameSpraysMoreOfTheSameSpecksAndAnEmptyFrameNone) {
    Use({0.2f, 0.5f, 0.3f, 1.0f}, 20);
    // Every run starts from a white layer, the same seed and the same clock, so the frame's
    // duration is the one thing that differs.
    auto sprayed = [&](float delta) {
        Fill(tool->canvasTexture.get(), Color::White());
        Random::InitState(99); // the same channels for every run
        HoldAt({48, 64}, 3, delta);
        return Layer();
    };
    const std::vector<Color32> none = sprayed(0.0f), shortFrames = sprayed(1.0f / 60.0f), longFrames = sprayed(1.0f / 20.0f);
    EXPECT_EQ(Painted(none), 0);
    ASSERT_GT(Painted(shortFrames), 0);
    // Frames three times as long, 1/20 against 1/60 s, must paint more than one and a half times
    // as many pixels.
    EXPECT_GT(Painted(longFrames), Painted(shortFrames) * 3 / 2);
    // The specks of the short frames have to be a subset of those of the long ones: duration adds
    // specks and does not move them.
    for (size_t i = 0; i < shortFrames.size(); ++i)
        if (!(shortFrames[i] == kSprayWhite)) {
            ASSERT_FALSE(longFrames[i] == kSprayWhite) << "pixel " << i;
        }
}

// A sample with the button held; down marks the frame in which the press begins.
PointerSample SprayHeld(bool down = false) {
    PointerSample s;
    s.held = true;
    s.down = down;
    return s;
}

PointerSample SprayReleased() {
    PointerSample s;
    s.up = true;
    return s;
}

// Follows one press from outside the canvas to its release. At x = -8 a brush of size 6 still
// falls short of the canvas, so nothing starts; x = 2 lies on it and does.
TEST_F(SprayCanTest, APressBesideTheCanvasStartsOnceItSlidesOnAndThenFollowsAnywhere) {
    Use({0.1f, 0.1f, 0.6f, 1.0f}, 6);
    StrokeRecorder recorder;
    const glm::vec2 size(kSprayW, kSprayH);
    tool->DrawUpdate({-20, 40}, size, &recorder, SprayHeld(true));
    tool->DrawUpdate({-8, 40}, size, &recorder, SprayHeld());
    EXPECT_FALSE(tool->beginPainting);
    EXPECT_EQ(Painted(Layer()), 0);

    tool->DrawUpdate({2, 40}, size, &recorder, SprayHeld());
    EXPECT_TRUE(tool->beginPainting);
    // back off the left edge, within the brush's reach: the held can keeps spraying
    Fill(tool->canvasTexture.get(), Color::White());
    for (int i = 0; i < 120; ++i) {
        Time::time = 2.0 + i / 60.0;
        // DrawUpdate takes no duration as a parameter, so the frame time is set on the shared
        // clock.
        Time::deltaTime = 1.0f / 60.0f;
        tool->DrawUpdate({-3, 40}, size, &recorder, SprayHeld());
    }
    EXPECT_TRUE(tool->beginPainting);
    EXPECT_GT(Painted(Layer()), 0);

    tool->DrawUpdate({-3, 40}, size, &recorder, SprayReleased());
    EXPECT_FALSE(tool->beginPainting);
    EXPECT_EQ(recorder.strokes.size(), 1u);
    EXPECT_EQ(recorder.stroke, nullptr) << "the release ends the stroke";

    // Pressed and released at x = -30, so the stroke count stays at the one from before.
    tool->DrawUpdate({-30, 40}, size, &recorder, SprayHeld(true));
    tool->DrawUpdate({-30, 40}, size, &recorder, SprayReleased());
    EXPECT_EQ(recorder.strokes.size(), 1u) << "a press that never reached the canvas records nothing";
}

// Both limits belong to the band: -0.4 and 1.4 sound, -0.41 and 1.41 do not. Both axes have to be
// inside.
TEST(SprayCanSound, TheCanSoundsWithinFortyPercentBeyondTheEdges) {
    const struct {
        glm::vec2 uv;
        bool sounds;
    } cases[] = {{{0.5f, 0.5f}, true},   {{-0.4f, 0.5f}, true},  {{1.4f, 1.4f}, true}, {{-0.41f, 0.5f}, false},
                 {{0.5f, 1.41f}, false}, {{2.0f, -1.0f}, false}};
    for (const auto& c : cases) EXPECT_EQ(SprayBrushTool::WithinSoundBand(c.uv), c.sounds) << c.uv.x << ", " << c.uv.y;
}

} // namespace
} // namespace bm::test
