// The camera's glides: rails through the guide points, the Bézier path, glide times that do
// not depend on where the room stands, blend modes, resets, the opening pan and the sway.

#include "game/camera/CameraController.h"
#include "game/camera/CameraTravelNodes.h"
#include "game/camera/CameraWaver.h"
#include "game/camera/InitialCameraPanTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bm {
namespace {

using Mode = CameraController::RotationBlendMode;
constexpr float kCamDt = 1.0f / 60.0f;

void ExpectNearCam(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Makes one child per guide point under a parent at the origin, so local and world positions
// agree. The component is added last, when the children are already in place.
CameraTravelNodes* MakeGuideNodes(const std::vector<glm::vec3>& points) {
    GameObject* go = GameObject::Create("CameraNodes");
    for (const glm::vec3& p : points) {
        GameObject* child = GameObject::Create("Node");
        child->transform()->SetParent(go->transform(), false);
        child->transform()->localPosition = p;
    }
    return go->AddComponent<CameraTravelNodes>();
}

// Rails need transforms and a scene but no running engine, so the world is reset around each test
// instead.
class CameraRailTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        World::SetActiveScene(World::CreateScene("rails"));
    }
    void TearDown() override { World::Reset(); }
};

TEST_F(CameraRailTest, RailsHopGreedilyTowardsTheGoal) {
    const glm::vec3 start{0, 0, 0}, dest{10, 0, 0};
    // A hop goes to the nearest point that is closer to the goal than the current one. In the
    // third case the distances to the goal shrink from 10 to about 7.1, 4.1 and 2.2, so the points
    // are visited in the order 3, 6, 8 whatever order they were created in.
    struct Case {
        const char* what;
        std::vector<glm::vec3> nodes;
        std::vector<glm::vec3> rail;
    } cases[] = {
        {"no guide points: a straight line", {}, {start, dest}},
        {"a point farther from the goal than the start is never used", {{-2, 0, 0}, {5, 20, 0}}, {start, dest}},
        {"nearest first, each closer to the goal", {{8, 1, 0}, {3, 1, 0}, {6, -1, 0}}, {start, {3, 1, 0}, {6, -1, 0}, {8, 1, 0}, dest}},
        {"a nearer point that leads away is skipped", {{-1, 0, 0}, {4, 0, 0}}, {start, {4, 0, 0}, dest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraTravelNodes* nodes = MakeGuideNodes(c.nodes);
        std::vector<glm::vec3> rail = nodes->GetRailPoints(start, dest);
        // The sizes must agree before the loop may index both lists.
        ASSERT_EQ(rail.size(), c.rail.size());
        for (size_t i = 0; i < rail.size(); ++i) ExpectNearCam(rail[i], c.rail[i]);
        Object::DestroyImmediate(nodes->gameObject());
    }
}

TEST(CameraBezier, IsDeCasteljauOverTheRail) {
    const std::vector<glm::vec3> line{{0, 0, 0}, {4, 0, 0}};
    ExpectNearCam(CameraController::Bezier(line, 0.25f), {1, 0, 0});
    // A parameter outside 0 to 1 is held at the ends instead of running on past the rail.
    ExpectNearCam(CameraController::Bezier(line, -1.0f), {0, 0, 0});
    ExpectNearCam(CameraController::Bezier(line, 2.0f), {4, 0, 0});
    const std::vector<glm::vec3> quad{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    ExpectNearCam(CameraController::Bezier(quad, 0.5f), {1, 1, 0}); // 0.25 p0 + 0.5 p1 + 0.25 p2
    const std::vector<glm::vec3> cubic{{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
    // At one half the weights are 1/8, 3/8, 3/8 and 1/8: x is 3 * 3/8 + 3 * 1/8 = 1.5 and y is 3 *
    // 3/8 + 3 * 3/8 = 2.25.
    ExpectNearCam(CameraController::Bezier(cubic, 0.5f), {1.5f, 2.25f, 0});
    ExpectNearCam(CameraController::Bezier(cubic, 0.0f), cubic.front());
    ExpectNearCam(CameraController::Bezier(cubic, 1.0f), cubic.back());
}

TEST(CameraGlideTime, FollowsTheRailsLengthWhereverTheRoomStands) {
    const std::vector<glm::vec3> rail{{0, 0, 0}, {3, 4, 0}, {3, 4, 6}}; // 5 + 6 = 11 units
    std::vector<glm::vec3> far = rail;
    // Shifting all points alike keeps every segment's length, so the glide time must not change.
    for (glm::vec3& p : far) p += glm::vec3(1000, -250, 4000);
    // The time is the rail's length divided by panSpeed * 3 * panSpeedMod. A zero length or a zero
    // factor gives 0 seconds, which means a jump and keeps the division from producing an endless
    // glide.
    struct Case {
        const char* what;
        std::vector<glm::vec3> rail;
        float panSpeed, panSpeedMod, seconds;
    } cases[] = {
        {"length / (panSpeed * 3)", rail, 1.0f, 1.0f, 11.0f / 3.0f},
        {"the same rail far from the origin", far, 1.0f, 1.0f, 11.0f / 3.0f},
        {"twice the pan speed", far, 2.0f, 1.0f, 11.0f / 6.0f},
        {"the opening pan's 0.08: 12.5 times longer", rail, 1.0f, 0.08f, 11.0f / 3.0f * 12.5f},
        {"the scene change's 0.35", rail, 1.0f, 0.35f, 11.0f / 3.0f / 0.35f},
        {"zero length: a jump", {{5, 5, 5}, {5, 5, 5}}, 1.0f, 1.0f, 0.0f},
        {"a speed factor of 0 would never arrive: a jump", rail, 1.0f, 0.0f, 0.0f},
        {"no pan speed: a jump", rail, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is relative to the expected time, so for the jumps it is 0 and the result
        // must be exactly zero.
        EXPECT_NEAR(CameraController::GlideSeconds(c.rail, c.panSpeed, c.panSpeedMod), c.seconds, c.seconds * 1e-5f);
    }
}

// The test scene "railtest": a main camera with its controller (panSpeed 2) and sway, three
// guide points and the viewpoints "Views/Easel" and "Views/Home".
class CameraSceneTest : public ::testing::Test {
protected:
    // The order matters: the render context comes before the scene that needs its shaders, and one
    // frame runs before the camera and the viewpoint are looked up.
    void SetUp() override {
        test::EnsureRenderContext(); // the scene's materials need the shaders
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_, 7u).ok());
        ASSERT_TRUE(SceneManager::LoadScene("railtest"));
        Step();
        cam = CameraController::main();
        ASSERT_NE(cam, nullptr);
        easel = GameObject::Find("Views/Easel")->transform();
    }
    void TearDown() override { Engine::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(kCamDt);
    }
    // Frames until the glide in progress ends (at most `limit`).
    int FramesToArrive(int limit = 100000) {
        int frames = 0;
        // The limit ends the loop if a glide never arrives, so the test fails on its numbers
        // instead of hanging.
        while (cam->IsGliding() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    glm::vec3 CamPos() const { return cam->transform()->GetPosition(); }
    glm::quat CamRot() const { return cam->transform()->GetRotation(); }
    // Measures the rail from where the camera is now, so it has to be called before the glide
    // starts.
    float ExpectedSeconds(const glm::vec3& dest, float mod) const {
        auto rail = FindObjectOfType<CameraTravelNodes>()->GetRailPoints(CamPos(), dest);
        return CameraController::GlideSeconds(rail, cam->panSpeed, mod);
    }

    test::TempDir dir_;
    LogCapture log_;
    CameraController* cam = nullptr;
    Transform* easel = nullptr;
};

TEST_F(CameraSceneTest, AGlideTakesItsTimeAndEndsExactlyOnTheGoalSwayingThere) {
    const float seconds = ExpectedSeconds(easel->GetPosition(), 1.0f);
    ASSERT_GT(seconds, 1.0f);
    cam->PanTowards(*easel, Mode::BlendFromToOnly, 1.0f);
    EXPECT_TRUE(cam->IsGliding());
    // The sway is off during a glide, because both would write the camera's position.
    EXPECT_FALSE(cam->cameraWaver->waving);
    const int frames = FramesToArrive();
    // Frames are whole steps, so the arrival may differ from the computed time by up to two of
    // them.
    EXPECT_NEAR(frames * kCamDt, seconds, 2 * kCamDt);
    // Exact equality is intended: the glide has to finish on the goal's own values, not on a
    // rounded last point of the curve.
    EXPECT_EQ(CamPos(), easel->GetPosition());
    EXPECT_EQ(CamRot(), easel->GetRotation());
    EXPECT_TRUE(cam->cameraWaver->waving);
    // The sway moves around its origin; if that stayed at the old place, the camera would be
    // pulled away from the goal.
    EXPECT_EQ(cam->cameraWaver->origin, easel->GetPosition());
    Step(30); // no gyroscope on desktop: the sway stays at rest
    EXPECT_EQ(CamPos(), easel->GetPosition());
}

TEST_F(CameraSceneTest, TheSameGlideFarFromTheOriginTakesTheSameFrames) {
    const glm::vec3 home = CamPos();
    const glm::quat homeRot = CamRot();
    cam->PanTowards(*easel, Mode::BlendWithPath, 1.0f);
    const int nearFrames = FramesToArrive();
    // Move the whole room (camera, guide points, goal) far away and fly the same glide.
    const glm::vec3 offset{5000, 0, -3000};
    // The guide points are children of this object, so moving it moves the whole rail.
    FindObjectOfType<CameraTravelNodes>()->transform()->Translate(offset);
    // Arriving switched the sway on, and it would hold the camera at the easel while the test puts
    // it elsewhere.
    cam->cameraWaver->StopWaving();
    cam->transform()->SetPosition(home + offset);
    cam->transform()->SetRotation(homeRot);
    // The easel itself has not moved, so the offset is added to the goal here.
    cam->PanTowards(easel->GetPosition() + offset, easel->GetRotation(), Mode::BlendWithPath, 1.0f);
    EXPECT_EQ(FramesToArrive(), nearFrames);
    ExpectNearCam(CamPos(), easel->GetPosition() + offset);
}

TEST_F(CameraSceneTest, BlendModesMeetTheGoalRotationButTurnDifferently) {
    const glm::vec3 home = CamPos();
    const glm::quat homeRot = CamRot();
    const float seconds = ExpectedSeconds(easel->GetPosition(), 1.0f);
    const int half = static_cast<int>(seconds / kCamDt / 2);
    // Indexed by the mode's numeric value, which works as long as the two modes are 0 and 1.
    glm::quat mid[2];
    for (Mode mode : {Mode::BlendFromToOnly, Mode::BlendWithPath}) {
        // Both runs must begin from the same pose, or the halfway rotations could not be compared.
        cam->cameraWaver->StopWaving();
        cam->transform()->SetPosition(home);
        cam->transform()->SetRotation(homeRot);
        cam->PanTowards(*easel, mode, 1.0f);
        Step(half);
        mid[static_cast<int>(mode)] = CamRot();
        FramesToArrive();
        EXPECT_EQ(CamRot(), easel->GetRotation());
    }
    // The dot product of two unit quaternions is 1 in size when they are the same rotation; the
    // absolute value is needed because q and -q turn alike.
    EXPECT_LT(std::fabs(glm::dot(mid[0], mid[1])), 0.99999f);
}

TEST_F(CameraSceneTest, ANewGlideStopsTheFirstWhereItIsAndStartsFromThere) {
    cam->PanTowards(*easel, Mode::BlendFromToOnly, 1.0f);
    Step(20);
    const glm::vec3 stoppedAt = CamPos();
    // Called in mid-glide, with 20 frames flown, so the running glide has to be replaced and not
    // finished first.
    cam->ResetCam(1.0f);
    EXPECT_EQ(CamPos(), stoppedAt); // the new glide's first pose is where the first stopped
    Step(1);
    FramesToArrive();
    EXPECT_EQ(CamPos(), cam->startPosition);
    EXPECT_EQ(CamRot(), cam->startRotation);
}

TEST_F(CameraSceneTest, ResetsReturnToTheRestingOrTheRootView) {
    const glm::vec3 root = cam->rootPosition;
    // Replaces the resting view that ResetCam returns to; the root view is kept apart and stays
    // what it was.
    cam->SetRestingTransform(easel->GetPosition(), easel->GetRotation());
    cam->ResetCam(1.0f);
    const int toEasel = FramesToArrive();
    EXPECT_EQ(CamPos(), easel->GetPosition());
    // Taken at the easel, before the reset starts, so it measures the way back to the root at the
    // slower speed.
    const float full = ExpectedSeconds(root, 0.35f);
    cam->FullReset(0.35f);
    // A full reset also makes the root the resting view again, so later resets no longer lead to
    // the easel.
    EXPECT_EQ(cam->startPosition, root);
    const int home = FramesToArrive();
    EXPECT_EQ(CamPos(), root);
    EXPECT_EQ(CamRot(), cam->rootRotation);
    EXPECT_NEAR(home * kCamDt, full, 2 * kCamDt);
    EXPECT_GT(toEasel, 0);
}

TEST_F(CameraSceneTest, TheOpeningViewpointBecomesTheRestingViewAndIsFlownToSlowly) {
    GameObject* view = GameObject::Create("OpeningView");
    view->transform()->SetPosition({1, 2, -4});
    view->transform()->SetEulerAngles({15, -10, 0});
    // Computed while the camera is still at home, since the trigger starts the flight in its first
    // frame.
    const float slow = ExpectedSeconds(view->transform()->GetPosition(), InitialCameraPanTrigger::OpeningPanSpeed);
    view->AddComponent<InitialCameraPanTrigger>();
    Step(); // Start
    EXPECT_EQ(cam->startPosition, view->transform()->GetPosition());
    EXPECT_TRUE(cam->IsGliding());
    // The frame stepped above already belongs to the glide, so it is added to the count.
    const int frames = FramesToArrive() + 1;
    EXPECT_NEAR(frames * kCamDt, slow, 2 * kCamDt);
    EXPECT_EQ(CamPos(), view->transform()->GetPosition());
}

TEST_F(CameraSceneTest, WithoutGuidePointsAGlideJumpsAfterAWarning) {
    // Without the nodes no rail can be built; the camera must still reach its goal within the
    // call, so nothing waits for a glide that cannot run.
    Object::DestroyImmediate(FindObjectOfType<CameraTravelNodes>()->gameObject());
    cam->PanTowards(*easel, Mode::BlendWithPath, 1.0f);
    EXPECT_FALSE(cam->IsGliding());
    EXPECT_EQ(CamPos(), easel->GetPosition());
    EXPECT_TRUE(log_.Contains("Rail Maker missing, no smooth panning can be made!"));
}

TEST_F(CameraSceneTest, AGlideToWhereTheCameraIsJumps) {
    // Start and goal share a position, so the rail has no length and the time is 0. The rotation
    // is still applied, and the sway resumes as after a normal arrival.
    cam->PanTowards(CamPos(), easel->GetRotation(), Mode::BlendFromToOnly, 1.0f);
    EXPECT_FALSE(cam->IsGliding());
    EXPECT_EQ(CamRot(), easel->GetRotation());
    EXPECT_TRUE(cam->cameraWaver->waving);
}

TEST_F(CameraSceneTest, TheSwayDriftsBackOnlyOnceTheDeviceIsStill) {
    CameraWaver* waver = cam->cameraWaver.Get();
    waver->StartWaving();
    // Disabled, its own update cannot mix a second attitude into the ones passed to Tilt here.
    waver->SetEnabled(false); // this test feeds the attitude itself
    // Keep turning about the up axis a little more than the frame's time worth each frame.
    float yaw = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step();
        yaw += 0.02f;
        waver->Tilt(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
    const glm::vec2 swayed = waver->sum;
    EXPECT_GT(std::fabs(swayed.x), 0.3f);
    // Still, for less than 4 seconds: the sway holds.
    const glm::quat still = waver->lastRotation;
    // 200 frames at 60 per second are about 3.3 seconds, short of the limit.
    for (int i = 0; i < 200; ++i) {
        Step();
        waver->Tilt(still);
    }
    // Compared exactly, because the sway may not shrink even slightly before the limit.
    EXPECT_EQ(waver->sum, swayed);
    // Past 4 seconds it drifts back towards the centre.
    for (int i = 0; i < 120; ++i) {
        Step();
        waver->Tilt(still);
    }
    EXPECT_LT(std::fabs(waver->sum.x), std::fabs(swayed.x));
}

} // namespace
} // namespace bm
