/*
 * Checks how a screen's pixels and density become a diagonal in inches, and how that diagonal
 * picks phone or tablet. The first test passes a table of screens straight to the calculation. The
 * fixture's tests go through CurrentPlatform, which measures on the first call after Reset and
 * then keeps its answer, so a new screen size or setting counts only once Reset has been called.
 */
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "game/platform/DeviceDetector.h"
#include "tests/support/RenderTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bm {
namespace {

using Platform = DeviceDetector::Platform;

TEST(DeviceDetectorTest, DiagonalFromPixelsAndDotsPerInch) {
    struct Screen {
        int width, height;
        float dpi;
        float inches;
        Platform platform;
    };
    const Screen screens[] = {
        {400, 960, 160, 6.5f, Platform::Phone},        // exactly 6.5 inches: a phone
        {401, 960, 160, 6.50241f, Platform::Tablet},
        {1080, 1920, 440, 5.00661f, Platform::Phone},
        {1536, 2048, 264, 9.69697f, Platform::Tablet},
        {1280, 720, Device::HeadlessDpi, 15.29797f, Platform::Tablet}, // a headless run
        {1280, 720, 0, 0, Platform::Phone},            // no density: no diagonal
    };
    for (const Screen& s : screens) {
        float inches = DeviceDetector::DiagonalInches(s.width, s.height, s.dpi);
        EXPECT_NEAR(inches, s.inches, 1e-4f) << s.width << "x" << s.height << " at " << s.dpi;
        EXPECT_EQ(DeviceDetector::Classify(inches), s.platform) << s.width << "x" << s.height << " at " << s.dpi;
    }
    // The diagonal is 1040 pixels, and 1040 / 160 is exactly 6.5. The tolerance used in the loop
    // would let a small drift at the phone limit through.
    EXPECT_EQ(DeviceDetector::DiagonalInches(400, 960, 160), 6.5f);
}

class DeviceDetectorScreenTest : public test::RenderTest {
protected:
    void TearDown() override {
        // The setting and the screen size outlive a test, so both are put back before Reset drops
        // the class measured from them.
        unsetenv(DeviceDetector::OverrideVariable);
        Renderer::SetScreenSize(256, 256);
        DeviceDetector::Reset();
        test::RenderTest::TearDown();
    }
};

TEST_F(DeviceDetectorScreenTest, MeasuresOnceLogsTheInchesAndTheSettingOverrides) {
    unsetenv(DeviceDetector::OverrideVariable);
    Renderer::SetScreenSize(1280, 720);
    DeviceDetector::Reset();
    LogCapture log;
    EXPECT_EQ(DeviceDetector::CurrentPlatform(), Platform::Tablet);
    // The value is about 15.29797, so this matches its leading digits; a message rounded to two
    // decimals would say 15.30 and fail.
    EXPECT_TRUE(log.Contains("Getting device inches: 15.29"));

    // Kept for the run: a new screen size changes nothing until Reset.
    Renderer::SetScreenSize(320, 480);
    log.Clear();
    EXPECT_EQ(DeviceDetector::CurrentPlatform(), Platform::Tablet);
    EXPECT_FALSE(log.Contains("Getting device inches"));
    DeviceDetector::Reset();
    EXPECT_EQ(DeviceDetector::CurrentPlatform(), Platform::Phone); // 6 inches at 96 dpi
}

TEST_F(DeviceDetectorScreenTest, SettingChoosesTheClassWhateverTheScreen) {
    struct Case {
        const char* setting;
        int width, height;
        Platform platform;
    };
    const Case cases[] = {
        {"phone", 1280, 720, Platform::Phone},
        {"TABLET", 320, 480, Platform::Tablet},
        {"watch", 1280, 720, Platform::Tablet}, // not a class: ignored, with a warning
    };
    for (const Case& c : cases) {
        setenv(DeviceDetector::OverrideVariable, c.setting, 1);
        Renderer::SetScreenSize(c.width, c.height);
        DeviceDetector::Reset();
        LogCapture log;
        EXPECT_EQ(DeviceDetector::CurrentPlatform(), c.platform) << c.setting;
        // The inches are measured and logged even when the setting decides the class.
        EXPECT_TRUE(log.Contains("Getting device inches: ")) << c.setting;
        // The first letter picks out "watch", the one row that warns; another invalid setting
        // needs this condition widened.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.setting[0] == 'w' ? 1 : 0) << c.setting;
    }
}

} // namespace
} // namespace bm
