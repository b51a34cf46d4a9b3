// The main camera's screen effects as the game switches them: the first enabling follows the
// player's options, disabling and enabling keeps the state, the options screen's toggles, the
// reset after the ending's colour trip, and the frozen blurred backdrop behind menus.

#include "game/camera/CameraController.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraWaver.h"
#include "game/camera/FreezeFrameBlurred.h"
#include "game/camera/cameraEffectsOption.h"
#include "game/camera/cameraEffectsReset.h"
#include "game/camera/cameraEffectsResetTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/FrustumJitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace bm {
namespace {

// Runs the effects on a live engine in fixed frames of a sixtieth of a second, most tests using
// the main camera of a loaded room. AddEffects puts the image effects and CameraEffects on an
// object; a test then drives them through the options, the toggles, a backdrop or SetEnabled, and
// compares the six enabled flags that StateOf collects. Stored options, those flags and the
// camera's culling mask are the shared state, so the order of setting, adding and stepping decides
// what each test proves. The last test leaves the camera aside and measures the blur material
// alone.
constexpr float kFxDt = 1.0f / 60.0f;

// Which of the six effects are on: bloom, waver, jitter, ambient occlusion, curves, contrast.
struct FxState {
    // The expected values below are positional brace lists, so a change to this order silently
    // changes the meaning of each of them, and StateOf fills the fields in the same order.
    bool bloom, waver, jitter, ao, curves, enhance;
    friend bool operator==(const FxState&, const FxState&) = default;
};

// Lets a failed EXPECT_EQ print the flags by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const FxState& s) {
    return os << "bloom " << s.bloom << " waver " << s.waver << " jitter " << s.jitter << " ao " << s.ao << " curves " << s.curves
              << " enhance " << s.enhance;
}

// The camera test room "railtest" with the effects on its main camera.
class CameraEffectsTest : public ::testing::Test {
protected:
    // The render context comes before the engine, and one frame is stepped before the main
    // controller is looked up. A fatal failure here makes gtest skip the test body, so the tests
    // use controller and camera without checking them.
    void SetUp() override {
        test::EnsureRenderContext();
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_, 7u).ok());
        ASSERT_TRUE(SceneManager::LoadScene("railtest"));
        Step();
        controller = CameraController::main();
        ASSERT_NE(controller, nullptr);
        camera = controller->GetComponent<Camera>();
    }
    // Time scale is global and the backdrop test sets it to 0. Putting it back here, not in that
    // test, also covers a test that stops early at a failed ASSERT.
    void TearDown() override {
        Time::timeScale = 1.0f;
        Engine::Shutdown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(kFxDt);
    }
    // The five image effects and CameraEffects on `go` (CameraWaver is the room's own on the camera).
    static CameraEffects* AddEffects(GameObject* go) {
        // CameraEffects is added last because its first enabling happens inside AddComponent:
        // tests read the resulting flags straight after this call, with no frame stepped, so the
        // components it switches must already be there.
        go->AddComponent<Bloom>();
        go->AddComponent<FrustumJitter>();
        go->AddComponent<AmbientOcclusion>();
        go->AddComponent<ColorCurves>();
        go->AddComponent<ContrastEnhance>();
        // A freshly created object has no waver, while the room's camera does; the check avoids a
        // second one there.
        if (!go->GetComponent<CameraWaver>()) go->AddComponent<CameraWaver>();
        return go->AddComponent<CameraEffects>();
    }
    // Each component is dereferenced unchecked, so `go` must have been through AddEffects first.
    static FxState StateOf(const GameObject* go) {
        return {go->GetComponent<Bloom>()->enabled(),           go->GetComponent<CameraWaver>()->enabled(),
                go->GetComponent<FrustumJitter>()->enabled(),   go->GetComponent<AmbientOcclusion>()->enabled(),
                go->GetComponent<ColorCurves>()->enabled(),     go->GetComponent<ContrastEnhance>()->enabled()};
    }
    Toggle* MakeToggle(const char* name) {
        GameObject* go = CreateUIObject(name);
        return go->AddComponent<Toggle>();
    }

    test::TempDir dir_;
    LogCapture log_;
    CameraController* controller = nullptr;
    Camera* camera = nullptr;
};

// A new object is built for each case because the stored options matter at the first enabling.
// Curves and contrast are expected on in each case, whatever is stored; with nothing stored the
// waver is on and bloom, jitter and occlusion are off.
TEST_F(CameraEffectsTest, TheFirstEnablingFollowsTheStoredOptionsWhateverActiveFlagsSays) {
    struct Case {
        const char* what;
        std::map<std::string, int> prefs;
        FxState expected;
    } cases[] = {
        {"first run: only the sway", {}, {false, true, false, false, true, true}},
        {"bloom on, sway off", {{"Bloom", 1}, {"CameraWaver", 0}}, {true, false, false, false, true, true}},
        {"occlusion and jitter on", {{"AO", 1}, {"FrustumJitter", 1}}, {false, true, true, true, true, true}},
        {"any value but 0 is on", {{"Bloom", 7}, {"AO", 0}}, {true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored, so that a key missing from this case really tests
        // the default.
        Prefs::DeleteAll();
        for (const auto& [key, value] : c.prefs) Prefs::SetInt(key, value);
        GameObject* go = GameObject::Create("Effects Camera");
        CameraEffects* fx = AddEffects(go);
        EXPECT_EQ(StateOf(go), c.expected);
        // The low four bits mirror the switchable effects: bloom 1, waver 2, jitter 4, occlusion
        // 8. The first run gives 2, and occlusion with jitter gives 2 + 4 + 8 = 14. The mask 15
        // leaves any higher bits out of the comparison.
        EXPECT_EQ(fx->activeFlags & 15, (c.expected.bloom ? 1 : 0) | (c.expected.waver ? 2 : 0) | (c.expected.jitter ? 4 : 0) |
                                            (c.expected.ao ? 8 : 0));
        Object::DestroyImmediate(go);
    }
}

TEST_F(CameraEffectsTest, DisablingAndEnablingKeepsThePlayersChoice) {
    CameraEffects* fx = AddEffects(controller->gameObject());
    GameObject* go = controller->gameObject();
    // The option both stores the choice and switches the effect on the main camera within the
    // call, so no frame is needed before the checks.
    cameraEffectsOption::BloomOption.SetValue(true);
    EXPECT_EQ(StateOf(go), (FxState{true, true, false, false, true, true}));
    EXPECT_EQ(Prefs::GetInt("Bloom"), 1);

    // Disabling takes all six effects down, curves and contrast included, and has to remember
    // which were running for the next enabling.
    fx->SetEnabled(false);
    EXPECT_EQ(StateOf(go), (FxState{false, false, false, false, false, false}));
    fx->SetEnabled(true);
    EXPECT_EQ(StateOf(go), (FxState{true, true, false, false, true, true}));

    // A state set on the effects themselves (the euphoric phase's bloom) is kept the same way.
    go->GetComponent<Bloom>()->SetEnabled(false);
    // Bloom was stored as on above but is switched off directly here. The expected result keeps it
    // off, which shows that a later enabling returns to the state at disabling and does not read
    // the options again.
    go->GetComponent<AmbientOcclusion>()->SetEnabled(true);
    fx->SetEnabled(false);
    fx->SetEnabled(true);
    EXPECT_EQ(StateOf(go), (FxState{false, true, false, true, true, true}));
}

TEST_F(CameraEffectsTest, AChoiceMadeWhileTheEffectsAreHeldOffArrivesWhenTheyReturn) {
    CameraEffects* fx = AddEffects(controller->gameObject());
    GameObject* go = controller->gameObject();
    fx->SetEnabled(false); // as behind the frozen backdrop
    // With CameraEffects disabled the option must not light the effect up behind the backdrop. It
    // changes the state that will be restored: bloom joins it and the waver leaves it, as the
    // check after enabling shows.
    cameraEffectsOption::BloomOption.SetValue(true);
    cameraEffectsOption::CameraWaverOption.SetValue(false);
    EXPECT_EQ(StateOf(go), (FxState{false, false, false, false, false, false}));
    EXPECT_EQ(Prefs::GetInt("Bloom"), 1);
    // The fallback of 1 makes the 0 meaningful: a choice that was never stored would read as 1.
    EXPECT_EQ(Prefs::GetInt("CameraWaver", 1), 0);
    fx->SetEnabled(true);
    EXPECT_EQ(StateOf(go), (FxState{true, false, false, false, true, true}));

    // Without a main camera an option only stores the choice.
    Object::DestroyImmediate(go);
    // DestroyImmediate removes the camera within the call, so main() is already null here; `go`
    // and `fx` must not be used from this point on.
    ASSERT_EQ(CameraController::main(), nullptr);
    cameraEffectsOption::FrustumJitterOption.SetValue(true);
    EXPECT_EQ(Prefs::GetInt("FrustumJitter"), 1);
}

TEST_F(CameraEffectsTest, TheOptionsScreenShowsTheStoredChoicesAndItsTogglesSwitchTheEffects) {
    Prefs::SetInt("Bloom", 1);
    GameObject* go = controller->gameObject();
    AddEffects(go);
    // Bloom came on when the effects were added, since it is stored as 1. Turning it off by hand
    // leaves the options screen's Start as what must bring it back.
    go->GetComponent<Bloom>()->SetEnabled(false); // applying the stored choices switches it back
    GameObject* screen = GameObject::Create("Options");
    auto* options = screen->AddComponent<cameraEffectsOption>();
    // The toggles are assigned before the step because Start reads them. The one for FrustumJitter
    // is left out on purpose: Start has to log that and still set up the others.
    options->bloomButton.Reset(MakeToggle("Bloom"));
    options->AOButton.Reset(MakeToggle("AO"));
    options->CameraWaverButton.Reset(MakeToggle("CameraWaver"));
    Step(); // Start
    EXPECT_TRUE(options->bloomButton->isOn());
    EXPECT_FALSE(options->AOButton->isOn());
    // Nothing is stored for the waver, so its toggle shows the default, on.
    EXPECT_TRUE(options->CameraWaverButton->isOn());
    EXPECT_TRUE(log_.Contains("cameraEffectsOption: no toggle for the option \"FrustumJitter\""));
    EXPECT_EQ(StateOf(go), (FxState{true, true, false, false, true, true}));

    // Changing a toggle reaches the effect and the stored option within the call; no frame is
    // stepped before the checks.
    options->AOButton->SetIsOn(true);
    options->CameraWaverButton->SetIsOn(false);
    EXPECT_EQ(StateOf(go), (FxState{true, false, false, true, true, true}));
    EXPECT_EQ(Prefs::GetInt("AO"), 1);
    EXPECT_EQ(Prefs::GetInt("CameraWaver", 1), 0);
}

TEST_F(CameraEffectsTest, TheResetTriggerRestoresTheBloomAndSaturationTheCameraStartedWith) {
    GameObject* go = controller->gameObject();
    AddEffects(go);
    go->GetComponent<Bloom>()->intensity = 0.4f;
    go->GetComponent<ColorCurves>()->saturation = 1.1f;
    // The reset component takes its starting values while it is being added. It must therefore
    // come after 0.4 and 1.1 are set and before the raised values, or it would restore the wrong
    // ones.
    go->AddComponent<cameraEffectsReset>();
    go->GetComponent<Bloom>()->intensity = 3.0f; // the height of the euphoric phase
    go->GetComponent<ColorCurves>()->saturation = 2.5f;
    // Nobody calls the reset directly: the trigger's presence in the scene for one frame is enough
    // to run it.
    GameObject::Create("Ending")->AddComponent<cameraEffectsResetTrigger>();
    Step();
    EXPECT_FLOAT_EQ(go->GetComponent<Bloom>()->intensity, 0.4f);
    EXPECT_FLOAT_EQ(go->GetComponent<ColorCurves>()->saturation, 1.1f);
    EXPECT_TRUE(log_.Contains("effects reset"));
}

TEST_F(CameraEffectsTest, TheBackdropFreezesTheCameraBlursInRealTimeAndEndsOnAStill) {
    CameraEffects* fx = AddEffects(controller->gameObject());
    const int mask = camera->cullingMask;
    GameObject* backdrop = CreateUIObject("Backdrop");
    // Made inactive before the component is added, so that freezing starts at SetActive(true),
    // after the mask is noted and time is stopped.
    backdrop->SetActive(false);
    auto* freeze = backdrop->AddComponent<FreezeFrameBlurred>();
    // At scale 0 a wait in scaled time would never end, so the blur only finishes if it counts
    // real time.
    Time::timeScale = 0.0f; // the game menu pauses the act
    backdrop->SetActive(true);
    ASSERT_TRUE(freeze->initialized);
    // An empty mask stops the live camera from drawing the scene, and the old mask is kept in the
    // component for closing. The controller and effects are held off as well, while the raw image
    // shows the captured picture.
    EXPECT_EQ(camera->cullingMask, 0);
    EXPECT_EQ(freeze->previousMask, mask);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(fx->enabled());
    EXPECT_TRUE(freeze->rawImage->enabled());
    EXPECT_EQ(freeze->rawImage->texture, freeze->imageTexture);
    EXPECT_FALSE(freeze->image->enabled());

    int frames = 0;
    // The limit of 200 frames, about 3.3 seconds, turns a blur that never ends into a failed check
    // instead of a hang.
    while (freeze->IsBlurring() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(freeze->stepsDone(), FreezeFrameBlurred::BlurSteps);
    // A step of 0.05 s is three frames, so 24 steps take 72 frames or 1.2 s; the tolerance allows
    // nine frames either way.
    EXPECT_NEAR(frames * kFxDt, 1.2f, 0.15f); // 24 steps of 0.05 s, the second wait making up for late frames
    // At the end the picture moves from the render texture to a texture of the same width, shown
    // as a sprite by the plain image, and the raw image goes off. The camera stays masked until
    // the backdrop closes.
    ASSERT_TRUE(freeze->texture);
    EXPECT_EQ(freeze->texture->width(), freeze->renderTexture->width());
    EXPECT_TRUE(freeze->image->enabled());
    ASSERT_TRUE(freeze->image->sprite);
    EXPECT_EQ(freeze->image->sprite->texture, freeze->texture);
    EXPECT_FALSE(freeze->rawImage->enabled());
    EXPECT_EQ(camera->cullingMask, 0);

    backdrop->SetActive(false);
    EXPECT_EQ(camera->cullingMask, mask);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(fx->enabled());
}

TEST_F(CameraEffectsTest, DisablingTheBackdropMidBlurRestoresTheCameraAtOnce) {
    CameraEffects* fx = AddEffects(controller->gameObject());
    // Bloom is off by default, so finding it on at the end shows that the player's state came back
    // and not the defaults.
    cameraEffectsOption::BloomOption.SetValue(true);
    const int mask = camera->cullingMask;
    GameObject* backdrop = CreateUIObject("Backdrop");
    auto* freeze = backdrop->AddComponent<FreezeFrameBlurred>();
    // Twelve frames are 0.2 s of a blur lasting about 1.2 s: some steps are done and most are
    // still to come.
    Step(12);
    ASSERT_TRUE(freeze->IsBlurring());
    const int steps = freeze->stepsDone();
    EXPECT_GT(steps, 0);
    freeze->SetEnabled(false);
    EXPECT_FALSE(freeze->IsBlurring());
    EXPECT_EQ(camera->cullingMask, mask);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(fx->enabled());
    EXPECT_EQ(StateOf(controller->gameObject()), (FxState{true, true, false, false, true, true}));
    EXPECT_FALSE(freeze->rawImage->enabled());
    EXPECT_FALSE(freeze->image->enabled());
    // Thirty frames are half a second, time for about ten more steps, so an unchanged count proves
    // the blur really stopped.
    Step(30);
    EXPECT_EQ(freeze->stepsDone(), steps);
}

TEST_F(CameraEffectsTest, ABackdropThatFoundNoCameraLeavesALaterOneAlone) {
    // The camera has to be gone before the backdrop is enabled, which happens inside AddComponent.
    Object::DestroyImmediate(controller->gameObject());
    GameObject* backdrop = CreateUIObject("Backdrop");
    auto* freeze = backdrop->AddComponent<FreezeFrameBlurred>();
    EXPECT_TRUE(log_.Contains("FreezeFrameBlurred: no main camera to freeze"));
    EXPECT_FALSE(freeze->IsBlurring());
    // A main camera that arrives meanwhile, with its own state, is not "restored" on closing.
    GameObject* next = GameObject::Create("Next Camera");
    next->tag = "MainCamera";
    auto* cam = next->AddComponent<Camera>();
    // The mask of 5 and the disabled controller both differ from what a restore would leave, so a
    // backdrop that restored without having frozen anything would be caught by either check.
    cam->cullingMask = 5;
    auto* nextController = next->AddComponent<CameraController>();
    nextController->SetEnabled(false);
    ASSERT_EQ(CameraController::main(), nextController);
    freeze->SetEnabled(false);
    EXPECT_EQ(cam->cullingMask, 5);
    EXPECT_FALSE(nextController->enabled());
}

// The standard deviation of the red channel of `target`.
double FxSpread(RenderTexture* target) {
    std::vector<Color32> px = test::ReadBack(target);
    double sum = 0, sq = 0;
    for (const Color32& c : px) {
        sum += c.r;
        sq += double(c.r) * c.r;
    }
    double mean = sum / double(px.size());
    return std::sqrt(std::max(0.0, sq / double(px.size()) - mean * mean));
}

TEST_F(CameraEffectsTest, EachBlurStepSoftensACheckerboardFurther) {
    // Eight squares a side, half of them white, so the unblurred spread is about 127.5; the check
    // for more than 120 below confirms the board reached the render texture.
    constexpr int size = 64, square = 8;
    auto board = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) board->SetPixel(x, y, ((x / square + y / square) % 2) ? Color::White() : Color::Black());
    board->Apply();
    auto a = std::make_shared<RenderTexture>(size, size, 24), b = std::make_shared<RenderTexture>(size, size, 0);
    ASSERT_TRUE(Graphics::CopyTexture(board.get(), a.get()));
    auto blur = Material::Create("Hidden/BlurCapture");
    ASSERT_TRUE(blur->shader());
    double spread = FxSpread(a.get());
    EXPECT_GT(spread, 120.0);
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        // The blur writes to a second target and is copied back, because a texture must not be
        // sampled while it is being drawn into.
        Graphics::Blit(a.get(), b.get(), blur.get(), 0);
        ASSERT_TRUE(Graphics::CopyTexture(b.get(), a.get()));
        double now = FxSpread(a.get());
        // Each step is measured against the one before and must take off more than 3 per cent, so
        // a pass that merely copies the picture fails at once.
        EXPECT_LT(now, spread * 0.97);
        spread = now;
    }
    // Eight steps at the bare 3 per cent would still leave about 100, so this bound asks for a
    // clearly stronger blur overall.
    EXPECT_LT(spread, 60.0);
}

} // namespace
} // namespace bm
