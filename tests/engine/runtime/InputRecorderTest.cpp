// InputRecorder writes what a session's frames received, and the script it writes plays the
// same frames again: frame times when they change, the screen's size, every event, and a
// quit after the last frame.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/InputRecorder.h"
#include "engine/runtime/ScriptDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bm::test {
namespace {

// The test resizes the screen that Renderer shares between tests, so the size found at the start
// is kept and put back in TearDown, whether the test passes or stops at an ASSERT.
class InputRecorderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EnsureRenderContext();
        screen = {Renderer::ScreenWidth(), Renderer::ScreenHeight()};
    }
    void TearDown() override {
        Renderer::SetScreenSize(screen.x, screen.y);
        EngineFixture::TearDown();
    }
    static std::string ReadAll(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    glm::ivec2 screen{0};
    TempDir dir;
};

TEST_F(InputRecorderTest, TheRecordingPlaysTheSameFramesAgain) {
    // This parsed script is the source the recorder wraps: events come in frames 0, 2 and 3, while
    // frames 1 and 4 receive none.
    auto played = ScriptedInput::Parse(R"({"frame": 0, "pointer": "down", "x": 10.5, "y": 20}
{"frame": 2, "pointer": "up", "x": 11, "y": 21}
{"frame": 3, "text": "ok"})");
    ASSERT_TRUE(played.ok()) << played.message();
    const std::string file = dir.str() + "/session.jsonl";
    // The 1 x 1 size given here must not reach the file; the checks below expect the real screen
    // width in its place, and the seed unchanged.
    auto recorder = InputRecorder::Open(file, {.seed = 5, .width = 1, .height = 1, .scene = "easel", .clockMs = 42}, std::move(played).value());
    ASSERT_TRUE(recorder.ok()) << recorder.message();
    // Taken before ownership moves into Input, because Finish is still to be called on the
    // recorder. It must not be used once SetSource(nullptr) has replaced the source.
    InputRecorder* rec = recorder->get();
    Input::SetSource(std::move(recorder).value());
    // Frames 0 and 1 last 1/60 s and frames 2 to 4 last 0.05 s, so two "dt" entries are due, for
    // frames 0 and 2.
    Step(2, 1.0f / 60.0f);
    Step(1, 0.05f);
    // Resized between frames 2 and 3, so the resize belongs to frame 3 and is listed ahead of that
    // frame's text.
    Renderer::SetScreenSize(300, 200);
    Step(2, 0.05f);
    // Five frames have run, numbered 0 to 4, so the quit is expected in frame 4.
    ASSERT_TRUE(rec->Finish(5).ok());
    Input::SetSource(nullptr);

    const std::string text = ReadAll(file);
    auto script = ScriptedInput::Parse(text);
    ASSERT_TRUE(script.ok()) << script.message() << "\n" << text;
    ASSERT_TRUE((*script)->session().has_value());
    EXPECT_EQ((*script)->session()->width, screen.x) << "the session's size is the screen's";
    EXPECT_EQ((*script)->session()->seed, 5u);
    // Compared exactly, without a tolerance: a frame time must survive being written as text and
    // parsed again.
    EXPECT_EQ((*script)->FrameTime(1), 1.0f / 60.0f);
    EXPECT_EQ((*script)->FrameTime(4), 0.05f);
    size_t dtLines = 0;
    for (size_t at = text.find("\"dt\""); at != std::string::npos; at = text.find("\"dt\"", at + 1)) ++dtLines;
    EXPECT_EQ(dtLines, 2u) << "a frame time is written when it changes\n" << text;

    std::vector<std::string> kinds;
    for (uint64_t frame = 0; frame < 5; ++frame) {
        std::vector<InputEvent> events;
        (*script)->Poll(frame, events);
        // Cutting the line after its first comma drops the frame field, and the polled frame
        // number is put in front instead.
        for (const InputEvent& e : events) kinds.push_back(std::to_string(frame) + ":" + ScriptedInput::EventLine(frame, e).substr(ScriptedInput::EventLine(frame, e).find(',') + 1));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"0:\"pointer\":\"down\",\"x\":10.5,\"y\":20.0}", "2:\"pointer\":\"up\",\"x\":11.0,\"y\":21.0}",
                                               "3:\"resize\":\"300x200\"}", "3:\"text\":\"ok\"}", "4:\"quit\":true}"}));

    // Played again, the screen takes the recorded size in the same frame.
    Renderer::SetScreenSize(screen.x, screen.y);
    auto again = ScriptedInput::Parse(text);
    ASSERT_TRUE(again.ok());
    ScriptDriver driver(std::move(again).value(), "session.jsonl");
    std::vector<InputEvent> events;
    // Frames 0 to 2 leave the size alone; the driver applies the resize itself while frame 3 is
    // polled.
    for (uint64_t frame = 0; frame < 3; ++frame) driver.Poll(frame, events);
    EXPECT_EQ(Renderer::ScreenWidth(), screen.x);
    driver.Poll(3, events);
    EXPECT_EQ(Renderer::ScreenWidth(), 300);
    EXPECT_EQ(Renderer::ScreenHeight(), 200);
}

} // namespace
} // namespace bm::test
