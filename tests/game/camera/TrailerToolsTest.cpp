// The trailer tools driven by scripted keys: the camera switcher's digit keys, and the trailer
// camera's placing (right Ctrl) and playing (left Ctrl) of its clips.

#include "game/camera/CameraSwapper.h"
#include "game/camera/TrailerCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputEvents.h"
#include "tests/support/RenderTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bm {
namespace {

// Feeds key events into a running engine and checks which camera shows and what the animator is
// told. Each test builds its own objects, sets their references and steps once so that Start can
// use them; after that, Key and Tap advance the engine themselves. Held keys matter: a key sent
// down with Key stays down through later taps and steps until its KeyUp is sent.
constexpr float kToolDt = 1.0f / 60.0f;
using Kind = InputEvent::Kind;

class TrailerToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureRenderContext();
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_, 7u).ok());
        auto source = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before ownership moves to Input, and it is good only as long as
        // Input keeps this source.
        keys_ = source.get();
        Input::SetSource(std::move(source));
    }
    void TearDown() override { Engine::Shutdown(); }

    // The key goes down (or up) in the next frame, which is stepped.
    void Key(Kind kind, const std::string& key) {
        // Stamping the event with the current frame count makes the step that follows pick it up,
        // so effects can be checked as soon as Key returns.
        keys_->Add(Time::frameCount, test::MakeEvent(kind, {}, 0, key));
        Step();
    }
    // Takes two frames, one down and one up, so the key is free again before the next tap.
    void Tap(const std::string& key) {
        Key(Kind::KeyDown, key);
        Key(Kind::KeyUp, key);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(kToolDt);
    }
    // AddComponent alone would leave the camera in its default state, so the wanted one is set
    // explicitly.
    static Camera* MakeCamera(const char* name, bool on) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Camera>();
        c->SetEnabled(on);
        return c;
    }

    test::TempDir dir_;
    LogCapture log_;
    ScriptedInput* keys_ = nullptr;
};

TEST_F(TrailerToolsTest, DigitKeysSwitchToTheMainCameraOrTheListedOnes) {
    Camera* main = MakeCamera("Main", true);
    main->gameObject()->tag = "MainCamera";
    Camera* wide = MakeCamera("Wide", false);
    Camera* close = MakeCamera("Close", false);
    auto* swapper = GameObject::Create("Swapper")->AddComponent<CameraSwapper>();
    // The list must be filled before the step, as Start builds `cams` from it: the main camera
    // first, then these two, three in all.
    swapper->cameras = {Ref<Camera>(wide), Ref<Camera>(close)};
    Step(); // Start
    ASSERT_EQ(swapper->cams.size(), 3u);
    EXPECT_EQ(swapper->current.Get(), main);
    struct Case {
        const char* key;
        Camera* shown;
    } cases[] = {{"2", wide}, {"3", close}, {"4", close}, {"1", main}, {"keypad 2", main}};
    // The cases build on each other. Key 2 shows the second entry, the wide camera, and 3 the
    // close one; 4 is past the end and changes nothing, so close stays. The keypad digit works
    // like the plain one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        EXPECT_EQ(swapper->current.Get(), c.shown);
        // Checks all three cameras, since a switch must also turn the previous one off.
        for (Camera* cam : {main, wide, close}) EXPECT_EQ(cam->enabled(), cam == c.shown) << cam->gameObject()->name;
    }
}

TEST_F(TrailerToolsTest, RightCtrlPlacesAndChoosesAClipLeftCtrlPlaysIt) {
    GameObject* rig = GameObject::Create("Trailer");
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetParent(rig->transform(), false);
    cameraObject->AddComponent<Camera>();
    auto* animator = cameraObject->AddComponent<Animator>();
    // The animator is bound to its controller before the trailer camera starts, so that the Clip
    // parameter can be read and set from then on.
    animator->controller = "TrailerCamera";
    ASSERT_TRUE(animator->Rebind());
    GameObject* marker = GameObject::Create("Marker");
    auto* trailer = rig->AddComponent<TrailerCamera>();
    trailer->positionIndicator.Reset(marker);
    // Start finds the animator on the child object and hides both the camera and the marker until
    // a key asks for them.
    Step(); // Start
    Camera* shown = cameraObject->GetComponent<Camera>();
    EXPECT_EQ(trailer->anmtr.Get(), animator);
    EXPECT_FALSE(shown->enabled());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(animator->GetInteger("Clip"), 0);

    // Right Ctrl stays down until its KeyUp further on; the clip choice and the move in between
    // happen while it is held.
    Key(Kind::KeyDown, "right ctrl");
    EXPECT_TRUE(marker->activeSelf());
    Tap("keypad 2");
    EXPECT_EQ(trailer->saveChoice, 2);
    EXPECT_EQ(animator->GetInteger("Clip"), 0); // chosen, not yet set
    Key(Kind::KeyDown, "right");
    // The key-down frame and these 59 make 60 frames, one second, so the rig should travel
    // MoveSpeed times 1 along x and not at all along z.
    Step(59);
    Key(Kind::KeyUp, "right");
    EXPECT_NEAR(rig->transform()->GetPosition().x, TrailerCamera::MoveSpeed * 1.0f, 0.05f);
    EXPECT_NEAR(rig->transform()->GetPosition().z, 0.0f, 1e-6f);
    // Letting go is what hands the saved choice to the animator: Clip is still 0 before this and 2
    // after it.
    Key(Kind::KeyUp, "right ctrl");
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(animator->GetInteger("Clip"), 2);

    Key(Kind::KeyDown, "left ctrl");
    EXPECT_TRUE(animator->GetBool("Playing"));
    EXPECT_TRUE(shown->enabled());
    // Two seconds are enough for the animator to enter the clip and for its movement to show on
    // the camera object. The rig itself was placed earlier; the clip moves the child's local
    // position.
    Step(120);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Clip 2"));
    EXPECT_GT(cameraObject->transform()->localPosition.z, 0.5f); // pushing in
    Key(Kind::KeyUp, "left ctrl");
    EXPECT_FALSE(animator->GetBool("Playing"));
    EXPECT_FALSE(shown->enabled());
    // The flag and the camera change in the frame of the release, but the animator needs further
    // frames to return to its starting state and put the camera back at local zero.
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("starter"));
    EXPECT_NEAR(cameraObject->transform()->localPosition.z, 0.0f, 1e-4f);

    // Keypad 8 and 9 set the clip at once, while placing.
    Key(Kind::KeyDown, "right ctrl");
    // Unlike clip 2 above, this one reaches the animator while right Ctrl is still down.
    Tap("keypad 9");
    EXPECT_EQ(animator->GetInteger("Clip"), 9);
    Key(Kind::KeyUp, "right ctrl");
}

} // namespace
} // namespace bm
