// The easel screen as the UI canvases build it: at the window sizes players have, with the
// tablet and the phone canvas, no control overlaps the canvas in either orientation and all
// stay on the screen; the palette buttons are the palette file's colours in its order; the
// on-screen canvas scales while the picture keeps the paint layer's size; the clock and money
// stay clear of it all.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/EaselPalette.h"
#include "game/painting/PaintLayerSize.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bm::test {
namespace {

// An axis-aligned rectangle in the units of the window size, with lo the smaller and hi the larger
// corner. Overlaps is strict, so boxes that only share an edge are clear of each other: one ending
// at x 100 and one starting at x 100 do not overlap. Inside allows half a unit beyond each side,
// so rounding in the layout does not fail a control that sits on the screen's edge.
struct ScreenBox {
    glm::vec2 lo, hi;
    bool Overlaps(const ScreenBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    bool Inside(glm::vec2 size) const { return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= size.x + 0.5f && hi.y <= size.y + 0.5f; }
};

// Takes the smallest and largest values over all corners instead of relying on their order, so a
// turned rect still gives lo below hi. The argument must not be null, and callers pass the result
// of a dynamic_cast straight in.
ScreenBox BoxOf(RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    ScreenBox b{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const auto& p : c) {
        b.lo = glm::min(b.lo, glm::vec2(p));
        b.hi = glm::max(b.hi, glm::vec2(p));
    }
    return b;
}

struct LayoutCase {
    const char* canvas;
    int width, height;
};

class EaselScreenLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The TestGame is a local of the test body, so it is already destroyed when the renderer shuts
    // down here.
    void TearDown() override { Renderer::Shutdown(); }
};

TEST_P(EaselScreenLayout, ControlsStayOffTheCanvasAndOnTheScreenInBothOrientations) {
    const LayoutCase c = GetParam();
    EnsureRenderContext();
    // The size is set before the game boots and the canvas is instantiated, so the first layout
    // already uses this window.
    Renderer::SetScreenSize(c.width, c.height);
    TestGame game(TestGameOptions{.startScene = "render_test"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    ASSERT_NE(Instantiate(c.canvas), nullptr);
    game.Step(2);
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    ui->PushPanelState(UISystem::Panel::EASEL);
    // Gives the pushed panel a frame to open before its rects are measured.
    game.Step();
    auto* screen = ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, true);
    ASSERT_NE(screen, nullptr);
    CanvasPainter* painter = screen->painter.Get();
    ASSERT_NE(painter, nullptr);
    const glm::vec2 size(c.width, c.height);

    const auto layer = PaintLayerSize::Load();
    ASSERT_TRUE(layer.ok());
    auto* canvasRect = dynamic_cast<RectTransform*>(painter->transform());
    // rect() is the local size, which the scale that fits the canvas to the window does not
    // change. That scale shows only in the world corners that BoxOf reads.
    EXPECT_EQ(canvasRect->rect().size(), glm::vec2(layer->width, layer->height)) << "the picture keeps its pixels";

    // The clock and money panels stay in view above the screen.
    std::vector<ScreenBox> bars;
    // The bars are measured once, before the loop, and the same boxes serve both orientations.
    for (const char* bar : {"UI/Money Panel", "UI/Clock Panel"}) {
        GameObject* go = GameObject::Find(bar);
        ASSERT_NE(go, nullptr) << bar;
        bars.push_back(BoxOf(dynamic_cast<RectTransform*>(go->transform())));
    }
    auto clearOfBars = [&](const ScreenBox& box) {
        return std::none_of(bars.begin(), bars.end(), [&](const ScreenBox& b) { return b.Overlaps(box); });
    };

    // The first pass measures the canvas as the screen opens, the second after one turn. The
    // canvas box is read again in each pass because the turn changes it.
    for (int orientation = 0; orientation < 2; ++orientation) {
        SCOPED_TRACE(orientation == 0 ? "portrait" : "landscape");
        const ScreenBox canvas = BoxOf(canvasRect);
        EXPECT_TRUE(canvas.Inside(size));
        EXPECT_TRUE(clearOfBars(canvas));
        const glm::vec2 extent = canvas.hi - canvas.lo;
        // Both sides are booleans: a box 300 wide and 400 high gives true, which pass 0 needs, and
        // turned to 400 by 300 it gives false, which pass 1 needs.
        EXPECT_EQ(orientation == 0, extent.y > extent.x) << "the long side runs the way the canvas is turned";
        int controls = 0;
        for (Selectable* control : screen->gameObject()->GetComponentsInChildren<Selectable>(false)) {
            const ScreenBox box = BoxOf(dynamic_cast<RectTransform*>(control->transform()));
            EXPECT_FALSE(box.Overlaps(canvas)) << control->gameObject()->name;
            EXPECT_TRUE(box.Inside(size)) << control->gameObject()->name;
            EXPECT_TRUE(clearOfBars(box)) << control->gameObject()->name;
            ++controls;
        }
        // The swatches are reached through the screen's own list and do not add to the controls
        // count.
        for (const Ref<Image>& swatch : screen->colors) {
            const ScreenBox box = BoxOf(dynamic_cast<RectTransform*>(swatch->transform()));
            EXPECT_FALSE(box.Overlaps(canvas)) << swatch->gameObject()->name;
            EXPECT_TRUE(box.Inside(size)) << swatch->gameObject()->name;
        }
        // Without a lower bound, the loop over the controls would also pass if the search found
        // none.
        EXPECT_GE(controls, 9) << "turn, clear, done, close, two steps, slider, three tools";
        // The turn comes after all the measuring, and the step lets the layout settle before the
        // next pass reads it.
        screen->OnCanvasFlipButtonPressed();
        game.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EaselScreenLayout,
                         ::testing::Values(LayoutCase{"UI/Canvas", 1280, 720}, LayoutCase{"UI/Canvas", 1280, 800},
                                           LayoutCase{"UI/Canvas", 1920, 1080}, LayoutCase{"UI/Mobile/Canvas", 2400, 1080},
                                           LayoutCase{"UI/Mobile/Canvas", 1280, 720}),
                         [](const auto& info) {
                             // Index 3 is 'M' in "UI/Mobile/Canvas" and 'C' in "UI/Canvas". The
                             // prefix keeps the names unique where both canvases use one size, as
                             // in Tablet1280x720 and Phone1280x720.
                             return std::string(info.param.canvas[3] == 'M' ? "Phone" : "Tablet") + std::to_string(info.param.width) +
                                    "x" + std::to_string(info.param.height);
                         });

TEST(EaselScreenPalette, BothCanvasesShowThePaletteFileInItsOrder) {
    EnsureRenderContext();
    Renderer::SetScreenSize(1280, 720);
    TestGame game(TestGameOptions{.startScene = "render_test"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    const auto palette = EaselPalette::Load();
    ASSERT_TRUE(palette.ok()) << palette.message();
    for (const char* canvas : {"UI/Canvas", "UI/Mobile/Canvas"}) {
        SCOPED_TRACE(canvas);
        GameObject* root = Instantiate(canvas);
        ASSERT_NE(root, nullptr);
        // The panel is never pushed and no frame is stepped, so the colours must be in place as
        // soon as the canvas is instantiated.
        auto* screen = root->GetComponentInChildren<CanvasPainterUI>(true);
        ASSERT_NE(screen, nullptr);
        // This must stop the test on a mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(screen->colors.size(), palette->colors.size());
        for (size_t i = 0; i < screen->colors.size(); ++i) {
            ASSERT_NE(screen->colors[i].Get(), nullptr) << i;
            EXPECT_EQ(screen->colors[i]->color, palette->colors[i].color) << palette->colors[i].name;
            EXPECT_EQ(screen->colors[i]->gameObject()->name, palette->colors[i].name);
        }
        // Removes this canvas at once, so the next one is not instantiated beside it.
        Object::DestroyImmediate(root);
    }
}

TEST(EaselPaletteFile, RefusesListsThatAreNotTwentyFourNamedColours) {
    const std::string one = R"({"name": "Black", "color": [0, 0, 0, 1]})";
    // Builds the JSON text with n copies of one entry, with a comma before each but the first: n =
    // 2 gives "entry, entry" inside the brackets.
    auto list = [&](int n, const std::string& entry) {
        std::string s = R"({"colors": [)";
        for (int i = 0; i < n; ++i) s += (i ? ", " : "") + entry;
        return s + "]}";
    };
    // All 24 entries are the same, so this also shows that repeated names and colours are
    // accepted.
    EXPECT_TRUE(EaselPalette::Parse(list(24, one)).ok());
    // Each text has one defect, and why is a fragment that the error message must contain, so a
    // list refused for another reason still fails the test.
    struct Bad {
        std::string text, why;
    } cases[] = {
        {"not json", "not a JSON object"},
        {list(23, one), "23 colours, not 24"},
        {list(24, R"({"color": [0, 0, 0, 1]})"), "no name"},
        {list(24, R"({"name": "Black", "color": [0, 0, 1]})"), "is not [r, g, b, a]"},
        {list(24, R"({"name": "Black", "color": [0, 0, 2, 1]})"), "outside 0 to 1"},
    };
    for (const Bad& b : cases) {
        auto parsed = EaselPalette::Parse(b.text);
        ASSERT_FALSE(parsed.ok()) << b.why;
        EXPECT_NE(parsed.message().find(b.why), std::string::npos) << parsed.message();
    }
    auto shipped = EaselPalette::Parse(list(24, one));
    ASSERT_TRUE(shipped.ok());
    const std::vector<Color> evaluation = shipped->EvaluationColors();
    // The 24 palette colours and the white ground make 25. The check stops the test before index 0
    // is read from an empty list.
    ASSERT_EQ(evaluation.size(), 25u);
    EXPECT_EQ(evaluation[0], (Color{1, 1, 1, 1})) << "the white ground comes first";
}

} // namespace
} // namespace bm::test
