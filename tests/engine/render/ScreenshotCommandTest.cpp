/*
 * Runs the built program as a separate process and checks the --screenshot option from outside, by
 * exit code, console text, log and the PNG on disk. Successful runs draw the render_test scene,
 * and a shared helper decodes the file and samples known spots in it. Other tests compare windowed
 * with headless output, end the run in different ways, and check how bad targets and a missing
 * driver are reported.
 */
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bm::test {

namespace {

// Decoded rows are stored bottom first, so a row counted from the top has to be flipped. With a
// height of 720 and a width of 1280, (20, 20) becomes row 699 and index 894740. There is no range
// check, so callers must pass a point inside the image.
Color32 At(const DecodedImage& img, int x, int yFromTop) { return img.pixels[static_cast<size_t>((img.height - 1 - yFromTop) * img.width + x)]; }

// The screenshot file holds the test scene as drawn: pixels picked from the known layout of
// assets/scenes/render_test.json (rows from the top).
void ExpectRenderTestPicture(const std::string& file, const std::string& context) {
    // Several cases share this helper, so the trace tells which run a failure belongs to. A failed
    // ASSERT in here leaves only the helper, and the calling test goes on.
    SCOPED_TRACE(context);
    Result<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    Result<DecodedImage> decoded = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.message();
    const DecodedImage& img = *decoded;
    // The sample points below only fit a 1280 x 720 picture, and At would index wrongly or out of
    // range for a smaller one, so the size is settled first.
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    Color32 sky = At(img, 20, 20), box = At(img, 360, 450), ball = At(img, 600, 380), capsule = At(img, 860, 440),
            floor = At(img, 640, 650);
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

} // namespace

TEST(ScreenshotCommandTest, WritesTheLastFrameOfTheTestSceneAsPng) {
    TempDir dir;
    std::string shot = dir.str() + "/shot.png";
    ExecutableRun r = RunExecutable("--headless --frames 3 --scene render_test --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    ExpectRenderTestPicture(shot, r.console);
}

TEST(ScreenshotCommandTest, WindowedRunDrawsTheSameFrameAsHeadless) {
    TempDir dir;
    const std::string args = "--frames 2 --scene render_test --screenshot ";
    ExecutableRun headless = RunExecutable("--headless " + args + "'" + dir.str() + "/a.png'");
    // SDL's offscreen video driver lets the program take its windowed path on a machine without a
    // display.
    ExecutableRun windowed = RunExecutable(args + "'" + dir.str() + "/b.png'", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(headless.exitCode, 0) << headless.console;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.console;
    // Shows that the second run really was windowed; two headless runs would match without proving
    // anything.
    EXPECT_NE(windowed.log.find("(windowed, screen 1280 x 720)"), std::string::npos) << windowed.log;
    Result<std::vector<uint8_t>> a = ReadBinaryFile(dir.str() + "/a.png"), b = ReadBinaryFile(dir.str() + "/b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    Result<DecodedImage> ia = ImageCodec::Decode(*a), ib = ImageCodec::Decode(*b);
    ASSERT_TRUE(ia.ok() && ib.ok());
    // The loop indexes both images with the first one's count, so the counts must be equal before
    // it starts.
    ASSERT_EQ(ia->pixels.size(), ib->pixels.size());
    // Same shaders, same picture; the window's depth buffer may round a few edge pixels differently.
    size_t differing = 0;
    int worst = 0;
    for (size_t i = 0; i < ia->pixels.size(); ++i) {
        Color32 p = ia->pixels[i], q = ib->pixels[i];
        // The difference is the largest of the three colour channels, with alpha left out: (10,
        // 20, 30) against (12, 20, 25) gives 5.
        int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        differing += d > 0;
        worst = std::max(worst, d);
    }
    // 1280 x 720 is 921600 pixels, so the limit is 921 and at most 920 may differ.
    EXPECT_LT(differing, ia->pixels.size() / 1000);
    EXPECT_LE(worst, 24);
}

TEST(ScreenshotCommandTest, WrittenHoweverTheRunEnds) {
    TempDir dir;
    // Frames count from 0, so an event on frame 3 falls in the fourth frame, matching the "4
    // frames" expected below. The temporary streams close at the end of their statements, so both
    // scripts are complete on disk before a run reads them.
    std::ofstream(dir.str() + "/end.jsonl") << "{\"frame\": 3, \"pointer\": \"move\", \"x\": 5, \"y\": 5}\n";
    std::ofstream(dir.str() + "/quit.jsonl") << "{\"frame\": 3, \"quit\": true}\n";
    struct Case {
        const char* end;
        std::string args;
        const char* env;
    } cases[] = {
        {"frame limit, window", "--frames 4", "SDL_VIDEODRIVER=offscreen"},
        {"script end, headless", "--headless --input-script '" + dir.str() + "/end.jsonl'", ""},
        {"script quit, headless", "--headless --frames 100 --input-script '" + dir.str() + "/quit.jsonl'", ""},
        {"script quit, window", "--input-script '" + dir.str() + "/quit.jsonl'", "SDL_VIDEODRIVER=offscreen"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file name for each case keeps a picture from an earlier run from passing for this
        // one.
        std::string shot = dir.str() + "/shot" + std::to_string(++n) + ".png";
        ExecutableRun r = RunExecutable("--scene render_test --screenshot '" + shot + "' " + c.args, c.env);
        ASSERT_EQ(r.exitCode, 0) << c.end << "\n" << r.console;
        EXPECT_NE(r.log.find("Stopped after 4 frames"), std::string::npos) << c.end << "\n" << r.log;
        ExpectRenderTestPicture(shot, c.end);
    }
}

TEST(ScreenshotCommandTest, BadTargetsAreRefusedAndFailedWritesFail) {
    TempDir dir;
    // The name ends in .png and so passes the suffix rule; only the check for a folder can refuse
    // it.
    std::filesystem::create_directory(dir.path() / "taken.png");
    // Exit code 2 goes with a target refused for its name or folder, and 1 with a write that
    // fails. The failing write uses /proc because Linux lets no one create files there, not even
    // root.
    struct Case {
        std::string file;
        int exitCode;
        std::string message;
    } cases[] = {
        {dir.str() + "/shot.jpg", 2, "writes PNG files: \"" + dir.str() + "/shot.jpg\" does not end in .png"},
        {dir.str() + "/shot", 2, "does not end in .png"},
        {dir.str() + "/new/shot.png", 2, "the folder " + dir.str() + "/new does not exist"},
        {dir.str() + "/taken.png", 2, "taken.png is a folder"},
        {"/proc/brushmonger-shot.png", 1, "the screenshot /proc/brushmonger-shot.png was not written: cannot create"},
    };
    for (const Case& c : cases) {
        ExecutableRun r = RunExecutable("--headless --frames 2 --scene render_test --screenshot '" + c.file + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.file << "\n" << r.console;
        EXPECT_NE(r.console.find(c.message), std::string::npos) << c.file << "\n" << r.console;
    }
    // Refusing the path must not create the missing folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "new"));
}

TEST(ScreenshotCommandTest, MissingGpuDriverEndsWithAClearMessage) {
    // This variable tells the EGL loader which vendor files to use, so a path that does not exist
    // leaves it without a driver.
    ExecutableRun r = RunExecutable("--headless --frames 1", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.console.find("cannot create the OpenGL ES 3.0 context: eglGetPlatformDisplay"), std::string::npos) << r.console;
}

} // namespace bm::test
