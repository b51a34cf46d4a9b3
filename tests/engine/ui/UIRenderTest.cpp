/*
 * Builds small UI scenes from coloured boxes, renders a frame and compares single pixels read back
 * from the screen. Box creates an image on a canvas, Draw renders and copies the result into
 * pixels_, and Pixel looks only at that copy, so a change to the scene is visible to a check only
 * after another Draw. On the screen canvases a box starts at its position and grows towards higher
 * x and y, one unit per pixel, which is how the sampled coordinates are chosen.
 */
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

// Canvases drawn by the renderer's overlay on the 256 x 256 headless screen.
class UIRenderTest : public UIFixture {
protected:
    // The render context is set up before the base fixture. The canvases are updated last so that
    // they pick up the screen size setting changed just before.
    void SetUp() override {
        EnsureRenderContext();
        UIFixture::SetUp();
        Canvas::SetScreenSize(std::nullopt);
        Canvas::UpdateCanvases();
    }
    // Rows are stored one after another, 256 pixels each, so (30, 2) is element 542. There is no
    // range check: Draw must have run, and both coordinates must lie in 0..255.
    Color32 Pixel(int x, int y) { return pixels_[static_cast<size_t>(y) * 256 + x]; }
    void Draw() {
        Renderer::RenderFrame();
        pixels_ = ReadBack(nullptr);
    }
    Image* Box(const std::string& name, RectTransform* parent, glm::vec2 pos, glm::vec2 size, Color c) {
        Image* i = AddRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
        i->color = c;
        return i;
    }
    std::vector<Color32> pixels_;
};

TEST_F(UIRenderTest, ImagesMasksGroupsAndTextReachTheScreen) {
    // All coordinates below assume this width, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(Canvas::ScreenSize().x, 256.0f);
    Box("Back", canvasRect(), {0, 0}, {256, 256}, Color(0, 0, 0, 1));
    Box("Red", canvasRect(), {10, 10}, {50, 40}, Color(1, 0, 0, 1));
    Image* mask = Box("Mask", canvasRect(), {100, 10}, {40, 40}, Color(0, 0, 1, 1));
    mask->gameObject()->AddComponent<RectMask>();
    // The position is relative to the mask, so the child starts at (120, 30) and would reach (220,
    // 130). The mask covers 100..140 by 10..50, which leaves only 120..140 by 30..50 visible.
    Box("Clipped", mask->rectTransform(), {20, 20}, {100, 100}, Color(0, 1, 0, 1));
    Image* faded = Box("Faded", canvasRect(), {10, 100}, {40, 40}, Color(1, 1, 1, 1));
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* text = AddRect("Label", canvasRect(), {100, 150}, {150, 100})->gameObject()->AddComponent<Text>();
    text->text = "<b>Hi</b>";
    text->fontSize = 64;
    text->color = Color(1, 1, 0, 1);
    Draw();

    EXPECT_EQ(Pixel(30, 30), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 0, 255}));
    // The green child fills the mask's upper-right part and is cut at the mask's edge.
    EXPECT_EQ(Pixel(130, 40), (Color32{0, 255, 0, 255}));
    // Inside the mask but left of and below the child, so the mask's own blue image shows.
    EXPECT_EQ(Pixel(110, 20), (Color32{0, 0, 255, 255}));
    // Ten pixels past the mask's right edge, and in the next line ten past its top edge. Both
    // points lie inside the unclipped child, so green here would mean that clipping failed.
    EXPECT_EQ(Pixel(150, 40).g, 0);
    EXPECT_EQ(Pixel(130, 60).g, 0);
    // Half-transparent white over black.
    Color32 f = Pixel(30, 120);
    // Half of 255 is 127.5. The tolerance allows for rounding in the blend.
    EXPECT_NEAR(f.r, 128, 2);
    // The text leaves yellow ink inside its rect and none outside.
    int ink = 0;
    // Each comparison adds 0 or 1, so this counts strongly yellow pixels among the 15000 of the
    // label's rect. The low threshold avoids depending on exact glyph shapes.
    for (int y = 150; y < 250; ++y)
        for (int x = 100; x < 250; ++x) ink += Pixel(x, y).r > 200 && Pixel(x, y).g > 200 && Pixel(x, y).b < 60;
    EXPECT_GT(ink, 300);
    int stray = 0;
    // The strip just left of the label holds only the black backdrop, as the other boxes end at x
    // = 60 or lie below it, so any red here is spilled text.
    for (int y = 150; y < 250; ++y)
        for (int x = 60; x < 100; ++x) stray += Pixel(x, y).r > 60;
    EXPECT_EQ(stray, 0);
}

TEST_F(UIRenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Box("Under", canvasRect(), {0, 0}, {100, 100}, Color(1, 0, 0, 1));
    Box("Over", canvasRect(), {50, 50}, {100, 100}, Color(0, 1, 0, 1));
    GameObject* top = CreateUIObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 1;
    Canvas::UpdateCanvases();
    Box("Popup", static_cast<RectTransform*>(top->transform()), {90, 90}, {20, 20}, Color(0, 0, 1, 1));
    // A canvas that comes later in the scene but sorts lower is drawn first.
    GameObject* low = CreateUIObject("Low");
    low->AddComponent<Canvas>()->sortingOrder = -1;
    Canvas::UpdateCanvases();
    Box("Hidden", static_cast<RectTransform*>(low->transform()), {0, 0}, {256, 256}, Color(1, 1, 1, 1));
    Draw();
    // Only Under and Hidden cover this point. Red shows that the canvas with order -1 stayed
    // behind, although it was created last.
    EXPECT_EQ(Pixel(25, 25), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(75, 75), (Color32{0, 255, 0, 255}));
    // Over and Popup both cover this point, and the canvas with order 1 wins. At (200, 200) below,
    // Hidden is alone, which proves that the low canvas is drawn at all.
    EXPECT_EQ(Pixel(100, 100), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(200, 200), (Color32{255, 255, 255, 255}));
}

// Frame after frame the renderer refills the same meshes: what changed is drawn anew, what
// did not stays as it was, also when graphics come and go in between.
TEST_F(UIRenderTest, ChangesBetweenFramesReachTheScreen) {
    Box("Back", canvasRect(), {0, 0}, {256, 256}, Color(0, 0, 0, 1));
    Image* a = Box("A", canvasRect(), {10, 10}, {40, 40}, Color(1, 0, 0, 1));
    Image* b = Box("B", canvasRect(), {100, 10}, {40, 40}, Color(0, 1, 0, 1));
    Draw();
    // A second frame with nothing changed must give the same picture as the first.
    Draw();
    EXPECT_EQ(Pixel(30, 30), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(120, 30), (Color32{0, 255, 0, 255}));

    a->color = Color(0, 0, 1, 1);
    // B moves from rows 10..50 to 110..150, so its old place must return to black and (120, 130)
    // turn green.
    b->rectTransform()->anchoredPosition += glm::vec2(0, 100);
    Draw();
    EXPECT_EQ(Pixel(30, 30), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(120, 30), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(120, 130), (Color32{0, 255, 0, 255}));

    a->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(Pixel(30, 30), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(120, 130), (Color32{0, 255, 0, 255}));
}

TEST_F(UIRenderTest, WorldSpaceCanvasIsHitThroughItsCamera) {
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* world = CreateUIObject("Sign");
    auto* canvas = world->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera.Reset(cam);
    auto* rt = static_cast<RectTransform*>(world->transform());
    rt->sizeDelta = {4, 4};
    rt->localPosition = {0, 0, 10};
    Image* face = Box("Face", rt, {0, 0}, {0, 0}, Color(0, 1, 1, 1));
    // With no size of its own, the face gets its extent from the anchors, which stretch it over
    // the 4 x 4 canvas.
    face->rectTransform()->anchorMax = glm::vec2(1.0f);
    // Raycasting comes before the first Draw here, so the canvases are brought up to date by hand.
    Canvas::UpdateCanvases();
    auto hits = EventSystem::RaycastAll({128, 128});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.Get(), face->gameObject());
    // The screen corner lies outside the sign. Hitting nothing or hitting another object are both
    // accepted.
    EXPECT_TRUE(EventSystem::RaycastAll({2, 2}).empty() || EventSystem::RaycastAll({2, 2})[0].gameObject.Get() != face->gameObject());
    Draw();
    EXPECT_EQ(Pixel(128, 128), (Color32{0, 255, 255, 255}));
}

// The main camera's colour grade is drawn by the scene's shaders; the UI drawn over it keeps
// its own colours.
TEST_F(UIRenderTest, TheCamerasColourGradeLeavesTheUIAlone) {
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->backgroundColor = Color(0.4f, 0.4f, 0.4f, 1);
    auto* curves = camObject->AddComponent<ColorCurves>();
    // A constant curve turns every red input into 1, so a graded pixel has red 255 whatever it was
    // before.
    curves->red = AnimationCurve::Constant(0, 1, 1.0f);
    curves->UpdateCurves();
    camObject->AddComponent<ContrastEnhance>()->intensity = 1.0f;
    // The same grey as the camera's background: ungraded it stays 0.4 * 255 = 102, while the
    // background at (200, 200) must change.
    Box("Panel", canvasRect(), {10, 10}, {60, 60}, Color(0.4f, 0.4f, 0.4f, 1));
    Box("Tint", canvasRect(), {100, 10}, {60, 60}, Color(0.2f, 0.6f, 0.8f, 1));
    Draw();
    EXPECT_EQ(Pixel(40, 40), (Color32{102, 102, 102, 255}));
    EXPECT_EQ(Pixel(130, 40), (Color32{51, 153, 204, 255}));
    Color32 scene = Pixel(200, 200);
    EXPECT_EQ(scene.r, 255);
    EXPECT_LT(scene.g, 102 - 10); // contrast darkens the grey below the middle
}

} // namespace
} // namespace bm::test
