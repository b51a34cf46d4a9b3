/*
 * Drives the orientation tracker inside a booted game by resizing the screen and stepping frames.
 * A step lets the tracker remember the last landscape side, and its upright answers depend on that
 * side as well as on the current shape of the screen. The layout queries are then checked against
 * the tracker, and again after the game that owns it has gone.
 */
#include "engine/render/Renderer.h"
#include "game/platform/DeviceDetector.h"
#include "game/platform/OrientationTracker.h"
#include "game/ui/DeviceLayout.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace bm {
namespace {

using O = DeviceLayout::Orientation;

class OrientationTrackerTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        // The screen is landscape before the game boots, so the first step has a landscape side to
        // record.
        Renderer::SetScreenSize(1280, 720);
        DeviceDetector::Reset();
        game = std::make_unique<test::TestGame>();
        ASSERT_TRUE(game->booted()) << game->bootError();
        tracker = OrientationTracker::Instance();
        ASSERT_NE(tracker, nullptr);
    }
    void TearDown() override {
        game.reset();
        Renderer::SetScreenSize(256, 256);
        DeviceDetector::Reset();
        test::RenderTest::TearDown();
    }

    std::unique_ptr<test::TestGame> game;
    OrientationTracker* tracker = nullptr;
};

TEST_F(OrientationTrackerTest, RemembersTheLandscapeSideAndAnswersTheUprightTests) {
    // No side is known until the first frame has run.
    EXPECT_EQ(tracker->activeLandscapeOrientation, O::Unknown);
    game->Step();
    EXPECT_EQ(tracker->activeLandscapeOrientation, O::LandscapeLeft);
    EXPECT_FALSE(tracker->IsPortrait());
    EXPECT_FALSE(tracker->IsPortraitProper());

    // Turned upright after landscape left: upright, and properly so; the side is kept.
    Renderer::SetScreenSize(720, 1280);
    game->Step();
    EXPECT_EQ(OrientationTracker::DeviceOrientation(), O::Portrait);
    EXPECT_EQ(tracker->activeLandscapeOrientation, O::LandscapeLeft);
    EXPECT_TRUE(tracker->IsPortrait());
    EXPECT_TRUE(tracker->IsPortraitProper());

    // From landscape right to portrait (not upside down): upright but not properly.
    tracker->activeLandscapeOrientation = O::LandscapeRight;
    // The screen is still 720 x 1280; only the remembered side differs from the step before, and
    // that alone turns the proper answer to false.
    game->Step();
    EXPECT_TRUE(tracker->IsPortrait());
    EXPECT_FALSE(tracker->IsPortraitProper());
    EXPECT_EQ(tracker->activeLandscapeOrientation, O::LandscapeRight);
}

TEST_F(OrientationTrackerTest, KeyAHeldCountsAsUprightOnADesk) {
    game->Step();
    game->KeyDown("a");
    game->Step();
    // The screen stays 1280 x 720 here, so the held key alone makes this true.
    EXPECT_TRUE(tracker->IsPortrait());
    EXPECT_FALSE(tracker->IsPortraitProper());
    game->KeyUp("a");
    game->Step();
    EXPECT_FALSE(tracker->IsPortrait());
}

TEST_F(OrientationTrackerTest, LayoutsAskTheTrackerAndTheDeviceClass) {
    game->Step();
    EXPECT_TRUE(DeviceLayout::IsTablet()); // 1280 x 720 at the headless 96 dpi: 15.3 inches
    EXPECT_EQ(DeviceLayout::DeviceOrientation(), O::LandscapeLeft);
    tracker->activeLandscapeOrientation = O::LandscapeRight;
    EXPECT_EQ(DeviceLayout::ActiveLandscapeOrientation(), O::LandscapeRight);
    Renderer::SetScreenSize(720, 1280);
    // No step is needed after the resize: the orientation is worked out when asked for.
    EXPECT_EQ(DeviceLayout::DeviceOrientation(), O::Portrait);

    // Once the tracker is gone the layouts fall back to their defaults.
    game.reset();
    // The tracker pointer dangles from here on, so only static calls follow. The screen is still
    // 720 x 1280, which shows that LandscapeLeft below is a default and not a measurement.
    EXPECT_FALSE(DeviceLayout::IsTablet());
    EXPECT_EQ(DeviceLayout::DeviceOrientation(), O::LandscapeLeft);
}

} // namespace
} // namespace bm
