// The camera's image effects, pixel by pixel: each one does what its name promises on a small
// scene of flat-coloured shapes, and only where it should.

#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/FrustumJitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bm {
namespace {

// Side of the square target in pixels. The pixel distances and sample points in the tests are
// chosen for this size.
constexpr int kFxSize = 128;

// Mean of the three channels scaled to 0..1; alpha is ignored. White gives 765 / 765, exactly 1,
// which is why some tests can compare with equality.
float FxGrey(const Color32& c) { return (c.r + c.g + c.b) / (3.0f * 255.0f); }

// Gives each test a running engine and one camera that renders into its own texture. A test places
// shapes, switches effects on through Effect, and compares pixels from successive Frame calls.
class PostProcessTest : public test::RenderTest {
protected:
    // The base fixture goes first, and TearDown undoes the steps in reverse. A fatal failure here
    // makes googletest skip the test body, so the tests can use the camera without checking it.
    void SetUp() override {
        test::RenderTest::SetUp();
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_).ok());
        GameObject* go = GameObject::Create("Cam");
        // The camera keeps its default rotation and looks along +Z, so shapes near the origin are
        // in front of it, and the quad's front, which faces -Z, is turned towards it.
        go->transform()->SetPosition({0, 0, -5});
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
        camera->targetTexture = std::make_shared<RenderTexture>(kFxSize, kFxSize, 24);
    }
    void TearDown() override {
        Engine::Shutdown();
        test::RenderTest::TearDown();
    }

    // A flat, unlit shape.
    GameObject* Shape(PrimitiveType type, const glm::vec3& position, const glm::vec3& scale, const Color& color) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        go->transform()->localScale = scale;
        go->AddComponent<MeshFilter>()->mesh = Mesh::GetPrimitive(type);
        auto* r = go->AddComponent<MeshRenderer>();
        // Each shape gets a material of its own, so recolouring one leaves the others as they are.
        r->material = Material::Create("Unlit/Color");
        r->material->SetColor(color);
        return go;
    }
    // Returns the camera's component of this type and adds it only when it is missing, so a
    // repeated call reaches the same instance with its settings intact.
    template <typename T> T* Effect() {
        T* e = camera->gameObject()->GetComponent<T>();
        return e ? e : camera->gameObject()->AddComponent<T>();
    }
    // Renders once and copies the whole target back, including pixels outside the camera's
    // viewport. Effects that keep history advance by one frame with each call, so the number of
    // calls matters to them.
    std::vector<Color32> Frame() {
        camera->Render();
        return test::ReadBack(camera->targetTexture.get());
    }
    // Pixels are stored row by row: (4, 4) is index 4 * 128 + 4 = 516. Nothing checks the range,
    // so both coordinates must lie in 0..127.
    static Color32 At(const std::vector<Color32>& px, int x, int y) { return px[static_cast<size_t>(y * kFxSize + x)]; }
    // Projects with the camera as it stands now, so call it after the camera has been moved. The
    // cast drops the fraction and leaves the pixel that holds the point.
    glm::ivec2 ScreenOf(const glm::vec3& world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }

    test::TempDir dir_;
    Camera* camera = nullptr;
};

TEST_F(PostProcessTest, BloomGlowsAroundABrightSpotAndLeavesTheRestAlone) {
    Shape(PrimitiveType::Quad, {0, 0, 0}, {0.8f, 0.8f, 1}, Color::White()); // about 18 pixels wide
    // Taken before the effect exists, as the baseline for the comparisons below.
    const std::vector<Color32> plain = Frame();
    Bloom* bloom = Effect<Bloom>();
    bloom->intensity = 1.0f;
    bloom->threshold = 0.8f;
    const std::vector<Color32> glowing = Frame();
    const int c = kFxSize / 2;
    EXPECT_EQ(FxGrey(At(plain, c, c)), 1.0f);
    for (int d : {12, 16}) { // past the spot's edge, about 9 pixels from the centre
        SCOPED_TRACE(d);
        EXPECT_NEAR(FxGrey(At(plain, c + d, c)), 0.1f, 0.01f);
        // The margin of 0.02 is about five of 255 levels, more than rounding could explain. One
        // sample lies to the side and one along the vertical, so a blur that runs in a single
        // direction fails.
        EXPECT_GT(FxGrey(At(glowing, c + d, c)), FxGrey(At(plain, c + d, c)) + 0.02f);
        EXPECT_GT(FxGrey(At(glowing, c, c - d)), FxGrey(At(plain, c, c - d)) + 0.02f);
    }
    EXPECT_GT(FxGrey(At(glowing, c + 12, c)), FxGrey(At(glowing, c + 16, c))); // fading with distance
    // The dark picture stays as it was away from the spot: nothing under the threshold glows.
    EXPECT_NEAR(FxGrey(At(glowing, 4, 4)), FxGrey(At(plain, 4, 4)), 1.5f / 255.0f);
    // The effect must hand its intermediate targets back to the pool by the end of the render;
    // otherwise they would pile up frame after frame.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostProcessTest, AmbientOcclusionDarkensTheInnerCornerNotTheOpenFloor) {
    const Color grey(0.6f, 0.6f, 0.6f, 1.0f);
    Shape(PrimitiveType::Cube, {0, -1.0f, 0}, {6, 0.2f, 6}, grey); // floor, top at y = -0.9
    Shape(PrimitiveType::Cube, {0, 0.6f, 1.1f}, {6, 3, 0.2f}, grey); // wall, front at z = 1
    camera->transform()->SetPosition({0, 1.2f, -2.5f});
    camera->transform()->LookAt({0, -0.9f, 0.6f});
    // A point just off the inner edge: 0.02 above the floor and 0.04 in front of the wall. The
    // three points are projected only now, after the camera has its final position.
    const glm::ivec2 corner = ScreenOf({0, -0.88f, 0.96f});
    const glm::ivec2 openFloor = ScreenOf({0, -0.9f, -0.9f});
    const glm::ivec2 openWall = ScreenOf({0, 0.3f, 1.0f});
    const std::vector<Color32> plain = Frame();
    // Unlit surfaces of one colour read 0.6 everywhere, so any difference in the second picture
    // comes from the occlusion and not from lighting. It also proves that the sample points hit
    // the shapes and not the background.
    for (glm::ivec2 p : {corner, openFloor, openWall}) EXPECT_NEAR(FxGrey(At(plain, p.x, p.y)), 0.6f, 0.01f);
    AmbientOcclusion* ao = Effect<AmbientOcclusion>();
    ao->radius = 0.5f;
    ao->intensity = 1.5f;
    const std::vector<Color32> shaded = Frame();
    // The corner has to fall below 0.52, while the open surfaces may lose at most 5 percent and
    // stay above 0.57.
    EXPECT_LT(FxGrey(At(shaded, corner.x, corner.y)), 0.6f - 0.08f);
    EXPECT_GT(FxGrey(At(shaded, openFloor.x, openFloor.y)), 0.6f * 0.95f);
    EXPECT_GT(FxGrey(At(shaded, openWall.x, openWall.y)), 0.6f * 0.95f);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostProcessTest, CurvesAndSaturationMoveAKnownColourAsConfigured) {
    struct Case {
        const char* what;
        AnimationCurve red, green, blue;
        float saturation;
        // The curves act first, channel by channel: 0.5 on a line from 0.25 to 1 gives 0.25 + 0.75
        // * 0.5 = 0.625. Saturation then scales the distance from the luminance. For (0.6, 0.4,
        // 0.4) the luminance is 0.2126 * 0.6 + 0.7874 * 0.4 = 0.4425, so at saturation 2 red
        // becomes 0.4425 + 2 * 0.1575 = 0.7575 and the other two 0.3575.
        Color in, out;
    } cases[] = {
        {"identity", AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1), 1.0f,
         {0.2f, 0.5f, 0.8f, 1}, {0.2f, 0.5f, 0.8f, 1}},
        {"each channel its own curve", AnimationCurve::Linear(0, 0.25f, 1, 1), AnimationCurve::Constant(0, 1, 0.2f),
         AnimationCurve::Linear(0, 1, 1, 0), 1.0f, {0.5f, 0.5f, 0.2f, 1}, {0.625f, 0.2f, 0.8f, 1}},
        {"a smooth grading curve", AnimationCurve{{{0, 0.05f, 1.1f, 1.1f}, {0.5f, 0.55f, 0.9f, 0.9f}, {1, 0.97f, 0.8f, 0.8f}}},
         AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1), 1.0f, {0.25f, 0.75f, 0.5f, 1},
         {AnimationCurve{{{0, 0.05f, 1.1f, 1.1f}, {0.5f, 0.55f, 0.9f, 0.9f}, {1, 0.97f, 0.8f, 0.8f}}}.Evaluate(0.25f), 0.75f, 0.5f, 1}},
        {"saturation 0 is the luminance", AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1),
         AnimationCurve::Linear(0, 0, 1, 1), 0.0f, {1, 0, 0, 1}, {0.2126f, 0.2126f, 0.2126f, 1}},
        {"saturation 2 pushes away from it", AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 0, 1, 1),
         AnimationCurve::Linear(0, 0, 1, 1), 2.0f, {0.6f, 0.4f, 0.4f, 1}, {0.7575f, 0.3575f, 0.3575f, 1}},
    };
    // One component serves all cases, so each case has to set every curve and the saturation, or
    // it would inherit values from the one before.
    ColorCurves* curves = Effect<ColorCurves>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        curves->red = c.red;
        curves->green = c.green;
        curves->blue = c.blue;
        // Call this after assigning curves so that the new ones are used. The saturation needs no
        // such call: it is set afterwards and still counts in the next frame.
        curves->UpdateCurves();
        curves->saturation = c.saturation;
        // The scene holds no shapes, so the clear colour is the effect's input at each pixel and
        // any sample point would do.
        camera->backgroundColor = c.in;
        Color32 got = At(Frame(), 10, 10);
        EXPECT_NEAR(got.r / 255.0f, c.out.r, 2.5f / 255.0f);
        EXPECT_NEAR(got.g / 255.0f, c.out.g, 2.5f / 255.0f);
        EXPECT_NEAR(got.b / 255.0f, c.out.b, 2.5f / 255.0f);
    }
}

TEST_F(PostProcessTest, ContrastSpreadsTonesAroundMidGreyAndRunsAfterTheCurves) {
    // Blends x with the smoothstep curve 3x^2 - 2x^3 by k. For x = 0.25 the full curve gives
    // 0.15625, and k = 0.5 goes half the way, to 0.203. The values 0, 0.5 and 1 map to themselves
    // for any k, which the cases for black, mid-grey and white rely on.
    auto sCurve = [](float x, float k) { return x + (x * x * (3 - 2 * x) - x) * k; };
    struct Case {
        const char* what;
        float intensity, in, out;
    } cases[] = {
        {"darks get darker", 0.5f, 0.25f, sCurve(0.25f, 0.5f)},
        {"lights get lighter", 0.5f, 0.75f, sCurve(0.75f, 0.5f)},
        {"mid-grey stays", 1.0f, 0.5f, 0.5f},
        {"black stays", 1.0f, 0.0f, 0.0f},
        {"white stays: nothing clips", 1.0f, 1.0f, 1.0f},
        {"the whole S-curve", 1.0f, 0.2f, sCurve(0.2f, 1.0f)},
    };
    ContrastEnhance* enhance = Effect<ContrastEnhance>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enhance->intensity = c.intensity;
        camera->backgroundColor = Color(c.in, c.in, c.in, 1);
        EXPECT_NEAR(FxGrey(At(Frame(), 10, 10)), c.out, 1.5f / 255.0f);
    }
    // After the curves: a curve that lifts 0.25 to 0.625 is then made lighter still.
    ColorCurves* curves = Effect<ColorCurves>();
    // This component is added after the contrast one and must still run before it. Curve first:
    // 0.25 becomes 0.625, then about 0.684. Contrast first would give 0.156 and then 0.578, far
    // outside the tolerance.
    curves->red = curves->green = curves->blue = AnimationCurve::Linear(0, 0.5f, 1, 1.0f);
    curves->UpdateCurves();
    enhance->intensity = 1.0f;
    camera->backgroundColor = Color(0.25f, 0.25f, 0.25f, 1);
    EXPECT_NEAR(FxGrey(At(Frame(), 10, 10)), sCurve(0.625f, 1.0f), 2.5f / 255.0f);
}

// The grade the scene's shaders apply when it is the camera's only effect, against the same
// grade in the final pass (a bloom that nothing reaches routes the picture through it): an
// unlit shape, lit ones graded per vertex (a flat quad) and per pixel (a sphere, a textured
// quad), and the clear colour, over a table of colours.
TEST_F(PostProcessTest, TheGradeDrawnByTheScenesShadersMatchesTheFinalPass) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({30, -20, 0});
    Light* light = sun->AddComponent<Light>();
    light->color = Color(0.7f, 0.7f, 0.7f, 1);
    light->ambient = Color(0.25f, 0.25f, 0.25f, 1);
    GameObject* flat = Shape(PrimitiveType::Quad, {-1.2f, 0, 0}, {1.6f, 1.6f, 1}, Color::White());
    GameObject* lit = Shape(PrimitiveType::Quad, {1.2f, 0, 0}, {1.6f, 1.6f, 1}, Color::White());
    GameObject* round = Shape(PrimitiveType::Sphere, {0, 1.9f, 0}, {1.2f, 1.2f, 1.2f}, Color::White());
    GameObject* printed = Shape(PrimitiveType::Quad, {0, -1.9f, 0}, {1.2f, 1.2f, 1}, Color::White());
    // The first quad keeps its unlit material; these three switch to the lit shader, each with a
    // new material.
    for (GameObject* go : {lit, round, printed}) go->GetComponent<MeshRenderer>()->material = Material::Create("Standard");
    printed->GetComponent<MeshRenderer>()->material->SetMainTexture(test::SolidTexture(4, 4, {200, 180, 120, 255}));
    // The sphere has a radius of 0.6, so z = -0.6 is at its front, where the camera sees it. The
    // corner pixel (4, 4) is covered by no shape and shows the clear colour.
    const glm::ivec2 flatAt = ScreenOf({-1.2f, 0, 0}), litAt = ScreenOf({1.2f, 0, 0}), roundAt = ScreenOf({0.1f, 1.9f, -0.6f}),
                     printedAt = ScreenOf({0, -1.9f, 0}), clearAt{4, 4};

    ColorCurves* curves = Effect<ColorCurves>();
    // The three curves differ in shape and start above zero, so mixed-up channels or an end point
    // that is lost would show.
    curves->red = AnimationCurve{{{0, 0.03f, 1.1f, 1.1f}, {0.5f, 0.56f, 1.0f, 1.0f}, {1, 1, 0.9f, 0.9f}}};
    curves->green = AnimationCurve{{{0, 0.01f, 1, 1}, {0.5f, 0.5f, 1, 1}, {1, 0.98f, 1, 1}}};
    curves->blue = AnimationCurve{{{0, 0.06f, 0.8f, 0.8f}, {0.5f, 0.45f, 0.9f, 0.9f}, {1, 0.92f, 1, 1}}};
    curves->UpdateCurves();
    curves->saturation = 1.3f;
    Effect<ContrastEnhance>()->intensity = 0.5f;
    Bloom* bloom = Effect<Bloom>();
    bloom->threshold = 1.0f;
    bloom->softKnee = 0.0f;

    const Color32 colours[] = {{0, 0, 0, 255},       {255, 255, 255, 255}, {128, 128, 128, 255}, {30, 20, 10, 255},
                               {240, 200, 150, 255}, {200, 30, 40, 255},   {20, 160, 60, 255},   {50, 90, 220, 255},
                               {90, 60, 140, 255},   {250, 250, 5, 255},   {64, 191, 191, 255},  {180, 120, 90, 255}};
    const size_t n = std::size(colours);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "colour " << i);
        // The index wraps around, so over the loop each shape and the background pass through all
        // twelve colours while showing different ones in any single frame. At i = 11 the lit quad
        // uses entry 12 % 12 = 0.
        auto colour = [&](size_t k) {
            const Color32& c = colours[k % n];
            return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        };
        flat->GetComponent<MeshRenderer>()->material->SetColor(colour(i));
        lit->GetComponent<MeshRenderer>()->material->SetColor(colour(i + 1));
        round->GetComponent<MeshRenderer>()->material->SetColor(colour(i + 2));
        printed->GetComponent<MeshRenderer>()->material->SetColor(colour(i + 3));
        camera->backgroundColor = colour(i + 4);
        // Only the route changes between the two frames: without the bloom the scene's shaders
        // apply the grade, with it the final pass does. Colours and grade settings stay the same.
        bloom->SetEnabled(false);
        const std::vector<Color32> folded = Frame();
        bloom->SetEnabled(true);
        const std::vector<Color32> passed = Frame();
        for (glm::ivec2 p : {flatAt, litAt, roundAt, printedAt, clearAt}) {
            // One level of difference per channel is allowed, since the two routes may round
            // differently.
            Color32 a = At(folded, p.x, p.y), b = At(passed, p.x, p.y);
            EXPECT_NEAR(a.r, b.r, 1) << p.x << ", " << p.y;
            EXPECT_NEAR(a.g, b.g, 1) << p.x << ", " << p.y;
            EXPECT_NEAR(a.b, b.b, 1) << p.x << ", " << p.y;
        }
    }
    // The lit shapes are graded too: the grade moves their colours well away from the plain ones.
    bloom->SetEnabled(false);
    // The shapes still wear the colours of the last round: entry 0, black, on the lit quad, entry
    // 1 on the sphere and entry 2 on the textured one. Curves that start above zero move even
    // black.
    const std::vector<Color32> graded = Frame();
    curves->SetEnabled(false);
    Effect<ContrastEnhance>()->SetEnabled(false);
    const std::vector<Color32> plain = Frame();
    // Without this check the comparison above could pass with both routes leaving the lit shapes
    // ungraded.
    for (glm::ivec2 p : {litAt, roundAt, printedAt}) {
        Color32 a = At(graded, p.x, p.y), b = At(plain, p.x, p.y);
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 10) << p.x << ", " << p.y;
    }
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

// The grade follows the components from one render to the next, and ends with the camera: a
// later camera of the same frame draws the same scene ungraded.
TEST_F(PostProcessTest, SwitchingTheGradeOffRestoresThePlainColoursAtOnceAndForLaterCameras) {
    Shape(PrimitiveType::Quad, {0, 0, 0}, {2, 2, 1}, Color(0.3f, 0.5f, 0.7f, 1));
    camera->backgroundColor = Color(0.6f, 0.4f, 0.2f, 1);
    const std::vector<Color32> plain = Frame();

    ColorCurves* curves = Effect<ColorCurves>();
    curves->red = AnimationCurve::Linear(0, 0.4f, 1, 1);
    curves->UpdateCurves();
    curves->saturation = 0.5f;
    ContrastEnhance* enhance = Effect<ContrastEnhance>();
    enhance->intensity = 1.0f;
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetPosition({0, 0, -5});
    Camera* after = second->AddComponent<Camera>();
    after->depth = 1;
    // Position, clear colour and target size match the first camera, so the pictures can be
    // compared pixel by pixel.
    after->backgroundColor = camera->backgroundColor;
    after->targetTexture = std::make_shared<RenderTexture>(kFxSize, kFxSize, 24);
    const int c = kFxSize / 2;

    const std::vector<Color32> graded = Frame();
    // Must follow the graded frame directly: it shows that no grading state left over from the
    // first camera reaches the second.
    after->Render();
    EXPECT_EQ(test::ReadBack(after->targetTexture.get()), plain);
    // Sum of the channel differences, from 0 to 765. The bytes are promoted to int before the
    // subtraction, so a negative difference does not wrap.
    auto apart = [](Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_GT(apart(At(graded, c, c), At(plain, c, c)), 20); // the shape and the clear colour are graded
    EXPECT_GT(apart(At(graded, 4, 4), At(plain, 4, 4)), 20);

    curves->SetEnabled(false);
    const std::vector<Color32> contrastOnly = Frame();
    // Different from both pictures: the contrast works without the curves, and the curves had
    // their own share in the full grade.
    EXPECT_NE(contrastOnly, plain);
    EXPECT_NE(contrastOnly, graded);
    enhance->SetEnabled(false);
    EXPECT_EQ(Frame(), plain);
    curves->SetEnabled(true);
    enhance->SetEnabled(true);
    // Switching off keeps the settings: the same picture returns, byte for byte, without another
    // UpdateCurves.
    EXPECT_EQ(Frame(), graded);
}

TEST_F(PostProcessTest, FrustumJitterConvergesEdgesInsteadOfShimmering) {
    GameObject* bar = Shape(PrimitiveType::Quad, {0, 0, 0}, {2, 2, 1}, Color::White());
    bar->transform()->SetEulerAngles({0, 0, 17}); // edges across the pixel grid
    camera->backgroundColor = Color::Black();
    // Counts soft pixels, those neither close to black nor close to white. Red alone is enough,
    // because the scene is black and white.
    auto between = [](const std::vector<Color32>& px) {
        return std::count_if(px.begin(), px.end(), [](const Color32& c) { return c.r > 20 && c.r < 235; });
    };
    // The mean change from one frame to the next over the pixels that change at all.
    auto shimmer = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int sum = 0, changed = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int d = std::abs(int(a[i].r) - int(b[i].r));
            sum += d;
            changed += d > 0;
        }
        // Dividing by the changed pixels only keeps the large still areas from hiding the edges:
        // changes of 255 and 5 average 130, however big the picture is. Two identical frames give
        // 0 instead of a division by zero.
        return changed ? sum / changed : 0;
    };
    const std::vector<Color32> hard = Frame();
    EXPECT_EQ(between(hard), 0); // no anti-aliasing without the effect

    FrustumJitter* jitter = Effect<FrustumJitter>();
    jitter->feedback = 0.0f; // the jitter alone: edges hop from frame to frame
    // The two are initialised in order, so a is the earlier frame and b the one right after it.
    std::vector<Color32> a = Frame(), b = Frame();
    EXPECT_GT(shimmer(a, b), 60);

    jitter->feedback = 0.9f;
    // Forty frames let the history settle. Afterwards a holds the last of them and b the next one,
    // so the comparison is again between neighbours.
    for (int i = 0; i < 40; ++i) a = Frame();
    b = Frame();
    EXPECT_LT(shimmer(a, b), 16);
    // The bound is 64 pixels for a side of 128.
    EXPECT_GT(between(b), 2 * kFxSize / 4); // every edge crossing of a row or column has soft pixels
    EXPECT_NEAR(FxGrey(At(b, kFxSize / 2, kFxSize / 2)), 1.0f, 1.0f / 255.0f);

    // Switched off and on, the history starts again instead of blending in a stale frame.
    jitter->SetEnabled(false);
    // The bar disappears while the effect is off. History kept from before would still hold white
    // at the centre, so the first frame after switching on has to be fully black there.
    bar->SetActive(false);
    jitter->SetEnabled(true);
    EXPECT_EQ(FxGrey(At(Frame(), kFxSize / 2, kFxSize / 2)), 0.0f);
}

TEST_F(PostProcessTest, EffectsDrawOnlyIntoTheCamerasViewport) {
    // Blue marks the whole target beforehand, so that anything written outside the viewport can be
    // seen.
    test::Fill(camera->targetTexture.get(), Color(0, 0, 1, 1));
    // The right half of the target: columns 64 to 127 at full height. The samples are at x = 32,
    // outside, and x = 96, inside.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    ColorCurves* curves = Effect<ColorCurves>();
    curves->red = AnimationCurve::Constant(0, 1, 1.0f);
    curves->UpdateCurves();
    const std::vector<Color32> px = Frame();
    // Still exactly blue: neither the clear nor the effect's pass has touched this half.
    EXPECT_EQ(At(px, kFxSize / 4, 10), (Color32{0, 0, 255, 255}));
    Color32 inside = At(px, 3 * kFxSize / 4, 10);
    // Red at full strength proves that the effect ran here; green, whose curve was not changed,
    // keeps its 0.5, about 128.
    EXPECT_EQ(inside.r, 255);
    EXPECT_NEAR(inside.g, 128, 2);
}

} // namespace
} // namespace bm
