#include "tests/support/TestGame.h"

#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bm::test {

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the game executable (headless unless asked, in temporary folders) with extra arguments.
RunResult RunGame(const TempDir& dir, const std::string& args, const std::string& env = "", bool headless = true) {
    std::string cmd = env + " '" BRUSHMONGER_EXECUTABLE "' " + (headless ? "--headless" : "") + " --data-dir '" + dir.str() + "/data' --config-dir '" +
                      dir.str() + "/config' " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Color32 At(const DecodedImage& img, int x, int yFromTop) { return img.pixels[static_cast<size_t>((img.height - 1 - yFromTop) * img.width + x)]; }

} // namespace

TEST(ScreenshotCommandTest, WritesTheLastFrameOfTheTestSceneAsPng) {
    TempDir dir;
    std::string shot = dir.str() + "/shot.png";
    RunResult r = RunGame(dir, "--frames 3 --scene render_test --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Result<std::vector<uint8_t>> bytes = ReadBinaryFile(shot);
    ASSERT_TRUE(bytes.ok()) << r.output;
    Result<DecodedImage> img = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(img.ok()) << img.message();
    ASSERT_EQ(img->width, 1280);
    ASSERT_EQ(img->height, 720);
    // Pixels picked from the known layout of assets/scenes/render_test.json (rows from the top).
    Color32 sky = At(*img, 20, 20), box = At(*img, 360, 450), ball = At(*img, 600, 380), capsule = At(*img, 860, 440),
            floor = At(*img, 640, 650);
    EXPECT_LT(sky.r, 40);
    EXPECT_LT(sky.b, 50);
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 60);
    EXPECT_GT(ball.g, 150);
    EXPECT_LT(ball.r, 100);
    EXPECT_GT(capsule.b, 150);
    EXPECT_LT(capsule.r, 100);
    EXPECT_GT(floor.r, 80);
    EXPECT_NEAR(floor.r, floor.g, 20);
}

TEST(ScreenshotCommandTest, WindowedRunDrawsTheSameFrameAsHeadless) {
    TempDir dir;
    const std::string args = "--frames 2 --scene render_test --screenshot ";
    RunResult headless = RunGame(dir, args + "'" + dir.str() + "/a.png'");
    RunResult windowed = RunGame(dir, args + "'" + dir.str() + "/b.png'", "SDL_VIDEODRIVER=offscreen", false);
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("(windowed, screen 1280 x 720)"), std::string::npos) << windowed.output;
    Result<std::vector<uint8_t>> a = ReadBinaryFile(dir.str() + "/a.png"), b = ReadBinaryFile(dir.str() + "/b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    Result<DecodedImage> ia = ImageCodec::Decode(*a), ib = ImageCodec::Decode(*b);
    ASSERT_TRUE(ia.ok() && ib.ok());
    ASSERT_EQ(ia->pixels.size(), ib->pixels.size());
    // Same shaders, same picture; the window's depth buffer may round a few edge pixels differently.
    size_t differing = 0;
    int worst = 0;
    for (size_t i = 0; i < ia->pixels.size(); ++i) {
        Color32 p = ia->pixels[i], q = ib->pixels[i];
        int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        differing += d > 0;
        worst = std::max(worst, d);
    }
    EXPECT_LT(differing, ia->pixels.size() / 1000);
    EXPECT_LE(worst, 24);
}

TEST(ScreenshotCommandTest, ScreenshotNeedsFrames) {
    TempDir dir;
    RunResult r = RunGame(dir, "--input-script /dev/null --screenshot x.png");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--screenshot needs --frames N"), std::string::npos) << r.output;
}

TEST(ScreenshotCommandTest, MissingGpuDriverEndsWithAClearMessage) {
    TempDir dir;
    RunResult r = RunGame(dir, "--frames 1", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot create the OpenGL ES 3.0 context: eglGetPlatformDisplay"), std::string::npos) << r.output;
}

} // namespace bm::test
