// Painting in the easel scene, headless: scripted pointer strokes through the real game,
// the real canvas painter and basic brush, read back from the paint layer and compared with
// a CPU reference of the brush's shapes and rules.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/agents/InteractableEasel.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/painting/BasicBrushTool.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/StrokeRecorder.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <optional>

namespace bm::test {
namespace {

// The canvas image of the easel scene: 448 x 576 pixels, lower-left corner at (416, 34).
constexpr int CW = 448, CH = 576;
// Subtracting this from a screen point gives the canvas pixel: the pointer at (500, 238) is at
// canvas pixel (84, 204). Horizontally the image is centred, (1280 - 448) / 2 = 416, so the value
// holds only for the screen size set in SetUp.
const glm::vec2 kOrigin{416, 34};
const Color32 kWhite{255, 255, 255, 255};
// The paint shader's radius slack (a thousandth of a pixel) for centres right on the edge.
constexpr float kSlack = 0.001f;

// One frame of pointer input in screen pixels; `held` false is a release (or no press).
struct Frame {
    glm::vec2 screen;
    bool held = true;
};

// The paint the basic brush should leave for a sequence of frames (one colour and size).
class BrushModel {
public:
    // The model starts from a white canvas and keeps its paint from one Run to the next. The real
    // layer must therefore be blank or cleared when a new model is made. Pixels are stored row by
    // row, at y * CW + x.
    BrushModel(float size, Color32 ink) : size_(size), ink_(ink), px_(CW * CH, kWhite) {}

    void Run(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) Step(f);
    }
    // Replays one pointer frame. A zero previous_ stands for no earlier point, and wasInside_
    // stays set from the first frame on the canvas until the release, so a stroke may leave and
    // come back.
    void Step(const Frame& f) {
        glm::vec2 pos = f.screen - kOrigin;
        if (!f.held) {
            previous_ = glm::vec2(0);
            wasInside_ = false;
            return;
        }
        bool hasPrevious = previous_ != glm::vec2(0);
        if (InRect(pos, 0)) wasInside_ = true;
        // A segment counts if either end lies within the canvas grown by the brush size, since a
        // wide brush still reaches in from just outside. A pointer at rest adds nothing. Without
        // an earlier point the press must be on the canvas itself to leave a dot.
        if (wasInside_ && (InRect(pos, size_) || (hasPrevious && InRect(previous_, size_))) && pos != previous_) {
            // Just the end is rounded to a whole pixel; the start is the previous position as it
            // was stored.
            if (hasPrevious) Capsule(previous_, {std::nearbyint(pos.x), std::nearbyint(pos.y)});
            else if (InRect(pos, 0)) Capsule(pos, pos);
        }
        // Stored even when nothing was painted, so a stroke that slides in is painted from its
        // last point outside. In steps of 20 pixels from screen x 300, the first segment runs from
        // canvas x -16 to 4.
        previous_ = pos;
    }
    const std::vector<Color32>& pixels() const { return px_; }

private:
    // The upper edges are excluded, so with no growth the last column is 447 and the last row 575.
    static bool InRect(glm::vec2 p, float grow) { return p.x >= -grow && p.y >= -grow && p.x < CW + grow && p.y < CH + grow; }
    void Capsule(glm::vec2 a, glm::vec2 b) {
        // Half a pixel is added to the brush size, so size 7 reaches 7.501 pixels from the line.
        // Distances are measured to pixel centres, hence the 0.5 on x and y below.
        float r = size_ + 0.5f + kSlack;
        glm::vec2 d = b - a;
        float len2 = glm::length2(d);
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < CW; ++x) {
                glm::vec2 p(x + 0.5f, y + 0.5f);
                // The nearest point of the segment, as a fraction of its length held between the
                // two ends, which gives round caps. A segment of no length takes 0, which avoids
                // dividing by zero and leaves a plain disc.
                float t = len2 > 0 ? glm::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
                if (glm::distance2(p, a + d * t) <= r * r) px_[static_cast<size_t>(y * CW + x)] = ink_;
            }
    }
    float size_;
    Color32 ink_;
    std::vector<Color32> px_;
    glm::vec2 previous_{0};
    bool wasInside_ = false;
};

// Walks the length of the first list, so the second must be at least as long. The lists compared
// here are whole canvases of CW * CH pixels.
int CountDifferent(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
    return n;
}

// Allows 0.05 for each channel, about 12 steps out of 255, and leaves alpha out.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "easel"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        painter = FindObjectOfType<CanvasPainter>();
        ASSERT_NE(painter, nullptr);
        // The pointer must be known to be set before the size is read through it. The two size
        // checks tie CW and CH to the real layer; with another size the model's pixels would not
        // line up with it.
        ASSERT_TRUE(painter->renderTex.Value());
        ASSERT_EQ(painter->renderTex.Value()->width(), CW);
        ASSERT_EQ(painter->renderTex.Value()->height(), CH);
    }
    void TearDown() override {
        game.reset();
        Renderer::Shutdown(); // later suites of this process may expect no renderer
    }

    // Plays the frames: a press on a held frame after a release, moves while held, a release
    // on a not-held frame. The button state carries over from one call to the next.
    void Play(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            if (f.held && !down) game->Press(f.screen.x, f.screen.y);
            else if (f.held) game->MoveTo(f.screen.x, f.screen.y);
            else if (down) game->Release();
            down = f.held;
            // One game step for each frame, so the painter sees the same sequence of positions as
            // the model. A frame without a press while the button is up still steps the game.
            game->Step();
        }
    }
    // The same with a finger (touch 0): down, moves, and up where it was last.
    void PlayTouch(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            if (f.held && !down) game->TouchDown(0, f.screen.x, f.screen.y);
            else if (f.held) game->TouchMove(0, f.screen.x, f.screen.y);
            else if (down) game->TouchUp(0, finger.x, finger.y);
            // Taken from held frames only: a release frame carries the position (0, 0), and the
            // finger has to lift where it last touched.
            if (f.held) finger = f.screen;
            down = f.held;
            game->Step();
        }
    }
    std::vector<Color32> Layer() { return ReadBack(painter->renderTex.Value().get()); }
    // Reads the painter's colour at the time of the call, so a model has to be given its ink after
    // any change of colour.
    Color32 Ink() const { return Color32::From(painter->color.Value()); }
    // The easel screen's palette buttons, in palette order.
    std::vector<Color> Palette() const {
        std::vector<Color> out;
        for (const Ref<Image>& entry : FindObjectOfType<CanvasPainterUI>()->colors) out.push_back(entry->color);
        return out;
    }
    // The mean of two opposite corners is the button's centre in screen pixels, ready to be used
    // as a pointer position.
    glm::vec2 PaletteButton(int index) const {
        Image* entry = FindObjectOfType<CanvasPainterUI>()->colors[static_cast<size_t>(index)].Get();
        auto corners = dynamic_cast<RectTransform*>(entry->transform())->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    void SetSliderValue(float v) { FindObjectOfType<Slider>()->SetValue(v); }
    // The renderer of the painting on the room's easel.
    MeshRenderer* EaselMesh() const { return FindObjectOfType<InteractableEasel>()->painting->rend.Get(); }

    std::optional<TestGame> game;
    CanvasPainter* painter = nullptr;
    bool down = false;
    glm::vec2 finger{0};
};

// Gives steps + 1 frames with both ends included, rounded to whole pixels; steps must be at least
// 1. From (450, 88) to (700, 358) in 120 steps the pointer moves about 2 pixels a frame on each
// axis.
std::vector<Frame> Line(glm::vec2 from, glm::vec2 to, int steps) {
    std::vector<Frame> out;
    for (int i = 0; i <= steps; ++i) out.push_back({glm::round(from + (to - from) * (float(i) / float(steps)))});
    return out;
}

std::vector<Frame> Then(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The position is not used, because both the model and the Play functions pass over it when the
// frame is not held.
const Frame kRelease{{0, 0}, false};

TEST_F(PaintingTest, APressAndReleaseWithoutMovementPaintsOneDot) {
    game->MoveTo(500, 300);
    game->Release(); // a release with no press before it
    game->Step();
    EXPECT_EQ(CountDifferent(Layer(), std::vector<Color32>(CW * CH, kWhite)), 0);
    // The pointer rests at one spot for three frames, which must leave the paint of a single
    // frame. A second release frame must change nothing either.
    std::vector<Frame> frames{{{500, 238}}, {{500, 238}}, {{500, 238}}, kRelease, kRelease};
    Play(frames);
    BrushModel model(painter->brushSize.Value(), Ink());
    model.Run(frames);
    EXPECT_EQ(painter->brushSize.Value(), 7.0f);
    EXPECT_EQ(CountDifferent(Layer(), model.pixels()), 0);
    // Guards against both sides being blank. A disc of radius 7.501 covers about 177 pixels, well
    // over 100.
    EXPECT_GT(CountDifferent(Layer(), std::vector<Color32>(CW * CH, kWhite)), 100);
    EXPECT_TRUE(painter->ReadStrokeRecord()->strokes.empty()) << "a dot has no segment to record";
}

TEST_F(PaintingTest, StrokesFollowTheBrushRules) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    // The canvas ends at screen x 864. In the third case the segment from 870 to 880 is still
    // painted, since its start is within 7 pixels of the edge. The stretch out to 1100 is not, and
    // the last step back to 820 is painted from the point outside. The final case never enters the
    // canvas, so both sides must stay white.
    const Case cases[] = {
        {"slow: 1 to 3 pixel steps (multiplier 16)", Then(Line({450, 88}, {700, 358}, 120), {kRelease})},
        {"fast: 40 pixel steps (multiplier 1)", Then(Line({440, 538}, {840, 68}, 14), {kRelease})},
        {"leaves through the right edge and comes back",
         Then(Then(Then(Line({800, 338}, {880, 338}, 8), Line({880, 338}, {1100, 238}, 3)), Line({1100, 238}, {820, 138}, 4)), {kRelease})},
        {"starts outside and slides in", Then(Line({300, 238}, {520, 258}, 11), {kRelease})},
        {"two presses", Then(Then(Then(Line({460, 438}, {600, 458}, 7), {kRelease}), Line({600, 138}, {620, 578}, 9)), {kRelease})},
        {"far away, never on the canvas", Then(Line({-5000, 99999}, {-4000, 80000}, 3), {kRelease})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is new for each case, so the layer has to be white again too.
        painter->Clear();
        Play(c.frames);
        BrushModel model(painter->brushSize.Value(), Ink());
        model.Run(c.frames);
        EXPECT_EQ(CountDifferent(Layer(), model.pixels()), 0);
    }
}

TEST_F(PaintingTest, AFingerPaintsUnderTheFingerLikeTheMouse) {
    // Ends with a release, because Play and PlayTouch share the same button state: a finger left
    // down would turn the first mouse press below into a mere move.
    const std::vector<Frame> strokes = Then(Then(Then(Line({450, 88}, {700, 358}, 40), {kRelease}), Line({820, 538}, {460, 548}, 9)), {kRelease});
    PlayTouch(strokes);
    BrushModel model(painter->brushSize.Value(), Ink());
    model.Run(strokes);
    EXPECT_EQ(CountDifferent(Layer(), model.pixels()), 0);
    EXPECT_EQ(painter->ReadStrokeRecord()->strokes.size(), 2u);
    const std::vector<Color32> byFinger = Layer();
    painter->Clear();
    Play(strokes);
    EXPECT_EQ(CountDifferent(Layer(), byFinger), 0);
}

TEST_F(PaintingTest, EveryPixelIsWhiteOrAPaletteColourAtAnySize) {
    const std::vector<Color> palette = Palette();
    ASSERT_EQ(palette.size(), 24u);
    // Size limits 1 and 81 and a few in between, each with another palette colour.
    const float sliderValues[] = {0, 40, 3, 11};
    // Picks palette entries 2, 7, 12 and 17. The slider values agree with a size of 2v + 1: 0
    // gives 1, 40 gives 81, and the last, 11, gives the 23 checked after the loop.
    for (int i = 0; i < 4; ++i) {
        glm::vec2 button = PaletteButton(5 * i + 2);
        // Pressed and released through the game's own input. The button lies off the canvas, so
        // the click picks the colour and leaves no paint.
        Play({{button}, kRelease});
        SetSliderValue(sliderValues[i]);
        game->Step();
        // Size 1 has no cursor buffer entry of its own and shows the smallest one.
        EXPECT_EQ(painter->cursorPreview->texture, painter->cursorBuffer[static_cast<size_t>(CanvasPainter::CursorBufferIndex(painter->brushSize.Value()))]);
        EXPECT_EQ(painter->color.Value(), palette[static_cast<size_t>(5 * i + 2)]);
        auto* mark = dynamic_cast<RectTransform*>(FindObjectOfType<CanvasPainterUI>()->colorSelectionBackdrop->transform());
        auto corners = mark->GetWorldCorners();
        EXPECT_EQ(glm::round((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f), glm::round(button))
            << "the selection mark sits behind the picked colour";
        // The four strokes start and end at different places and cross, so a blended pixel where
        // two colours meet would show up in the scan below.
        Play(Then(Line({430.0f + 100 * i, 58}, {860.0f - 90 * i, 588}, 5 + 7 * i), {kRelease}));
    }
    EXPECT_EQ(painter->brushSize.Value(), 23.0f);
    std::vector<Color> seen;
    for (const Color32& c32 : Layer()) {
        Color c = c32.ToColor();
        bool ok = Near(c, Color::White());
        for (const Color& p : palette) ok = ok || Near(c, p);
        // Stops at the first wrong pixel; an EXPECT could print a message for each of the 258048
        // pixels.
        ASSERT_TRUE(ok) << c.ToString();
    }
}

TEST_F(PaintingTest, ThePressThatOpensTheEaselPaintsNothing) {
    const std::vector<Color32> blank(CW * CH, kWhite);
    GameObject* image = painter->gameObject();
    // The press happens while the canvas image is inactive, and the image is switched on with the
    // button still down. The painter must then ignore the pointer until it is released.
    image->SetActive(false);
    game->Press(500, 300);
    game->Step();
    image->SetActive(true);
    EXPECT_TRUE(painter->isWaitingForProperClick);
    EXPECT_TRUE(game->log().Contains("isWaitingForProperClick: True"));
    // A drag right across the canvas with the button still held from before. These calls bypass
    // Play, so its button state stays up, which is true again after the release below.
    game->DragTo(700, 500, 10);
    EXPECT_EQ(CountDifferent(Layer(), blank), 0);
    game->Release();
    game->Step();
    EXPECT_FALSE(painter->isWaitingForProperClick);
    EXPECT_EQ(CountDifferent(Layer(), blank), 0);
    Play({{{600, 338}}, kRelease});
    EXPECT_GT(CountDifferent(Layer(), blank), 0) << "the next press paints";
}

TEST_F(PaintingTest, ToolKeysSelectOnlyUnlockedOtherTools) {
    auto* brush = painter->GetComponent<BasicBrushTool>();
    ASSERT_EQ(painter->currentTool.Get(), brush);
    // Holding the old target keeps its memory in use, so a newly made one could not turn up at the
    // same address and pass for it.
    std::shared_ptr<RenderTexture> cursorTarget = brush->cursorBlitTexture;
    for (const char* key : {"1", "2", "3"}) {
        game->KeyDown(key);
        game->Step();
        game->KeyUp(key);
        game->Step();
    }
    EXPECT_EQ(painter->currentTool.Get(), brush);
    EXPECT_EQ(brush->cursorBlitTexture, cursorTarget) << "the current tool was not activated again";
    EXPECT_FALSE(painter->IsSprayBrushEnabled());
    EXPECT_FALSE(painter->IsLazyBrushEnabled());
}

TEST_F(PaintingTest, ALostPaintLayerComesBackAsItWasAtTheLastRelease) {
    Play(Then(Line({450, 88}, {700, 358}, 20), {kRelease}));
    const std::vector<Color32> afterRelease = Layer();
    // This stroke has no release, so its paint is on the layer but not in the state kept at the
    // last release. It is the part that must be missing after the loss.
    Play(Line({450, 538}, {840, 238}, 10));
    ASSERT_GT(CountDifferent(Layer(), afterRelease), 0);
    painter->renderTex.Value()->MarkLost();
    game->Step(); // the pointer stays where it is, so this frame paints nothing new
    EXPECT_TRUE(game->log().Contains("CREATING"));
    EXPECT_TRUE(painter->renderTex.Value()->IsCreated());
    EXPECT_EQ(CountDifferent(Layer(), afterRelease), 0);
}

TEST_F(PaintingTest, ARestoredPaintingSurvivesALostPaintLayer) {
    Play(Then(Line({450, 88}, {700, 358}, 20), {kRelease}));
    std::shared_ptr<Texture2D> saved = painter->GetCanvasCopy();
    MeshRenderer* mesh = EaselMesh();
    // Starts a blank painting first, so the picture can only come back through the saved copy
    // handed in next.
    painter->NewPainting(mesh);
    painter->NewPainting(mesh, saved.get(), std::make_shared<StrokeRecorder>());
    EXPECT_EQ(painter->renderTex.Value()->format(), RenderTextureFormat::ARGB32);
    // The layer is lost before any stroke or release on the restored painting, so the picture it
    // was opened with has to serve as the state to return to.
    painter->renderTex.Value()->MarkLost();
    game->Step();
    std::vector<Color32> want(saved->GetPixels32().begin(), saved->GetPixels32().end());
    EXPECT_EQ(CountDifferent(Layer(), want), 0);
}

TEST_F(PaintingTest, TheEaselMeshShowsThePaintOverItsBaseTexture) {
    Play(Then(Line({450, 88}, {700, 358}, 20), {kRelease}));
    std::vector<Color32> layer = Layer();
    // The texture that the mesh shows, where the paint layer is laid over the linen. Where there
    // is paint it must equal the layer exactly; where the layer is white the linen must show
    // through.
    std::vector<Color32> world = ReadBack(painter->canvasRenderTex.get());
    auto* base = dynamic_cast<Texture2D*>(painter->targetCanvas.get());
    ASSERT_NE(base, nullptr) << "the mesh's own linen texture";
    MeshRenderer* mesh = EaselMesh();
    EXPECT_EQ(mesh->material->mainTexture(), painter->canvasRenderTex);
    int painted = 0, bare = 0;
    for (size_t i = 0; i < layer.size(); ++i) {
        if (layer[i] == kWhite) {
            bare += world[i] == kWhite ? 0 : 1;
        } else {
            ASSERT_EQ(world[i], layer[i]) << "pixel " << i;
            ++painted;
        }
    }
    EXPECT_GT(painted, 0);
    // Counts unpainted pixels that are not pure white on the mesh. More than half the canvas,
    // 129024 pixels, has to be so.
    EXPECT_GT(bare, CW * CH / 2) << "bare canvas shows the linen, not white";
}

TEST_F(PaintingTest, StrokeRecordsMatchTheStrokes) {
    Play({{{500, 238}}, kRelease});
    // Both strokes move exactly 4 pixels a frame, 200 pixels in 50 steps and 400 in 100, which
    // makes the expected lengths below easy to work out.
    Play(Then(Line({450, 138}, {650, 138}, 50), {kRelease}));
    Play(Then(Line({450, 438}, {850, 438}, 100), {kRelease}));
    std::shared_ptr<StrokeRecorder> record = painter->ReadStrokeRecord();
    ASSERT_EQ(record->strokes.size(), 2u) << "the dot is no stroke";
    // Recorded in whole-screen canvas units, 1280 / 448 per canvas pixel horizontally, from
    // the end of the first 4-pixel segment on; control points are RequiredDistance apart.
    const float unit = 1280.0f / CW;
    for (auto [stroke, length] : {std::pair{record->strokes[0], 200.0f}, std::pair{record->strokes[1], 400.0f}}) {
        // For the first stroke the limit is (200 - 4) * 1280 / 448 = 560 units. The recorded
        // length may fall short by less than one RequiredDistance, as the end of a stroke need not
        // fall on a control point.
        EXPECT_LE(stroke->distance, (length - 4) * unit + 0.01f);
        EXPECT_GT(stroke->distance, (length - 4) * unit - record->RequiredDistance);
        EXPECT_GT(stroke->time, 0.0f);
    }
    EXPECT_EQ(record->stroke, nullptr) << "released";
    // Taking hands over the same recorder and leaves the painter with none, while reading leaves
    // it in place. Clear then supplies a fresh, empty one.
    EXPECT_EQ(painter->TakeStrokeRecord(), record);
    EXPECT_EQ(painter->ReadStrokeRecord(), nullptr);
    painter->Clear();
    ASSERT_NE(painter->ReadStrokeRecord(), nullptr);
    EXPECT_TRUE(painter->ReadStrokeRecord()->strokes.empty());
}

TEST_F(PaintingTest, FlippingTwiceReturnsTheCanvasWithItsPaint) {
    Play(Then(Line({450, 88}, {700, 358}, 20), {kRelease}));
    const std::vector<Color32> before = Layer();
    // Remembered before the flip, since flipping moves the canvas under another parent and the
    // second flip has to bring it back to this one.
    Transform* portrait = painter->transform()->parent();
    painter->FlipCanvas();
    game->Step();
    EXPECT_FALSE(painter->isPortrait);
    EXPECT_EQ(painter->transform()->parent(), painter->landscapeAnchor.Get());
    EXPECT_FALSE(painter->portraitCloseButton->gameObject()->activeSelf());
    EXPECT_TRUE(painter->landscapeCloseButton->gameObject()->activeSelf());
    painter->FlipCanvas();
    game->Step();
    EXPECT_TRUE(painter->isPortrait);
    EXPECT_EQ(painter->transform()->parent(), portrait);
    EXPECT_TRUE(painter->portraitCloseButton->gameObject()->activeSelf());
    EXPECT_FALSE(painter->landscapeCloseButton->gameObject()->activeSelf());
    EXPECT_EQ(CountDifferent(Layer(), before), 0);
    // Back at its place: a dot lands where the pointer is.
    std::vector<Frame> dot{{{600, 338}}, kRelease};
    Play(dot);
    BrushModel model(painter->brushSize.Value(), Ink());
    model.Run(dot);
    const std::vector<Color32> after = Layer();
    // The fresh model knows the dot but not the earlier stroke, so the comparison covers just the
    // pixels the dot should have painted.
    for (size_t i = 0; i < before.size(); ++i)
        if (!(model.pixels()[i] == kWhite)) {
            ASSERT_EQ(after[i], Ink());
        }
}

TEST_F(PaintingTest, ScrollingChangesTheBrushSizeThroughTheSlider) {
    ASSERT_EQ(painter->brushSize.Value(), 7.0f);
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.scroll = {0, 2};
    // The event is filed under the current frame so that the next step picks it up. The cast is
    // unchecked and relies on the test game having put in a scripted input source.
    static_cast<ScriptedInput*>(Input::source())->Add(Time::frameCount, e);
    game->Step();
    // A scroll of 2 takes the size from 7 to 11, the same path as moving the slider by 2.
    EXPECT_EQ(painter->brushSize.Value(), 11.0f);
    EXPECT_EQ(painter->cursorPreview->texture, painter->cursorBuffer[4]);
}

TEST_F(PaintingTest, TheBrushSoundRisesWithTheStrokeAndStopsAtRelease) {
    auto* sound = painter->GetComponent<BasicBrushTool>()->paintingSound.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying()) << "the loop runs silently from the start";
    EXPECT_EQ(sound->volume, 0.0f);
    // No release at the end, so the volume is read while the stroke is still going on.
    Play(Line({450, 88}, {850, 588}, 60));
    const float during = sound->volume;
    EXPECT_GT(during, 0.05f);
    EXPECT_LE(during, 1.0f);
    Play({kRelease});
    // The release silences the loop through its volume; the source itself keeps playing, ready for
    // the next stroke.
    EXPECT_EQ(sound->volume, 0.0f);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(PaintingTest, TheArmFollowsTheBrushAndSwapsAxesForLandscapeSegments) {
    Animator* arm = painter->brushmongerAnim.Get();
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->GetBool("Portrait"));
    // Portrait segment ending at canvas pixel (336, 432): (336 / 448 - 0.5) * 2, (432 / 576 - 0.5) * 2.
    Play({{kOrigin + glm::vec2(300, 400)}, {kOrigin + glm::vec2(336, 432)}});
    EXPECT_TRUE(arm->GetBool("OnCanvas"));
    EXPECT_FLOAT_EQ(arm->GetFloat("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(arm->GetFloat("Vertical"), 0.5f);
    Play({kRelease});
    EXPECT_FALSE(arm->GetBool("OnCanvas"));

    painter->FlipCanvas();
    game->Step();
    EXPECT_FALSE(arm->GetBool("Portrait"));
    // In landscape the canvas is turned a quarter turn clockwise under its anchor.
    auto* rt = dynamic_cast<RectTransform*>(painter->transform());
    // Turns a canvas pixel into a screen point through the canvas's present transform, since
    // subtracting kOrigin is right only for the portrait position.
    auto screenOf = [&](glm::vec2 local) { return glm::vec2(rt->TransformPoint(glm::vec3(local, 0.0f))); };
    // Left without a release, so the next frame continues from here as a segment. As a dot it
    // gives (0.25 - 0.5) * 2 = -0.5 on both axes.
    Play({{glm::round(screenOf({112, 144}))}});
    EXPECT_NEAR(arm->GetFloat("Horizontal"), (112.0f / 448 - 0.5f) * 2, 1e-4) << "a dot keeps the axes";
    EXPECT_NEAR(arm->GetFloat("Vertical"), (144.0f / 576 - 0.5f) * 2, 1e-4);
    Play({{glm::round(screenOf({224, 432}))}});
    // The horizontal value now comes from canvas y with its sign turned, (0.75 - 0.5) * -2 = -0.5,
    // and the vertical one from canvas x, (0.5 - 0.5) * 2 = 0.
    EXPECT_FLOAT_EQ(arm->GetFloat("Horizontal"), (432.0f / 576 - 0.5f) * -2) << "a segment swaps them";
    EXPECT_FLOAT_EQ(arm->GetFloat("Vertical"), (224.0f / 448 - 0.5f) * 2);
    Play({kRelease});
}

} // namespace
} // namespace bm::test
