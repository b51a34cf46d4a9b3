// The executable run headless, and a script driving the primary button through the game.

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/painting/InputService.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace bm::test {
namespace {

struct RunResult {
    int exitCode;
    std::string log;
};

// Runs the real executable through the shell and waits for it. Data, config and log go to a
// temporary directory of this run, so runs share no saved state. The returned log is the log file
// followed by the console output, so a message is found in either.
RunResult RunGame(const std::string& args) {
    TempDir dir;
    std::string logFile = dir.str() + "/run.log";
    std::string cmd = std::string(BRUSHMONGER_EXECUTABLE) + " --data-dir " + dir.str() + "/data --config-dir " + dir.str() +
                      "/config --log " + logFile + " " + args + " >" + dir.str() + "/out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(logFile);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream outIn(dir.str() + "/out.txt");
    std::string out((std::istreambuf_iterator<char>(outIn)), std::istreambuf_iterator<char>());
    // The status holds more than the exit code and has to be unpacked. A run that did not exit
    // normally gives -1, which none of the expected codes equals.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, log + out};
}

TEST(HeadlessRunTest, RunsTheFramesAndBootsTheSingletons) {
    auto r = RunGame("--headless --frames 120 --seed 3");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    auto a = r.log.find("Static Initializing Singletons");
    // The bracket is needed: without it the search would also match inside "Static Initializing
    // Singletons" and the order could not be told.
    auto b = r.log.find("] Initializing Singletons");
    ASSERT_NE(a, std::string::npos) << r.log;
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_THAT(r.log, ::testing::HasSubstr("Stopped after 120 frames (2.00 s game time)"));
}

TEST(HeadlessRunTest, ScriptRunsToItsEndAndBadScriptsStopBeforeStart) {
    TempDir dir;
    std::string good = dir.str() + "/good.jsonl", bad = dir.str() + "/bad.jsonl";
    // The stream is a temporary and closes at the end of the statement, so the script is fully on
    // disk before the game reads it.
    std::ofstream(good) << "{\"frame\": 2, \"pointer\": \"down\", \"x\": 10, \"y\": 10}\n{\"frame\": 30, \"pointer\": \"up\"}\n";
    std::ofstream(bad) << "{\"frame\": 2, \"pointer\": \"down\", \"x\": 10, \"y\": 10}\n{\"frame\": \"x\"}\n";
    auto ok = RunGame("--headless --input-script " + good);
    EXPECT_EQ(ok.exitCode, 0) << ok.log;
    // Frames count from 0 and the last event is at frame 30, so the run covers 0 to 30, which
    // makes 31.
    EXPECT_THAT(ok.log, ::testing::HasSubstr("Stopped after 31 frames"));
    auto fail = RunGame("--headless --input-script " + bad);
    EXPECT_EQ(fail.exitCode, 2);
    EXPECT_THAT(fail.log, ::testing::HasSubstr("line 2"));
    // The first line of the bad script is valid, so this also shows that the whole script is read
    // before the game boots.
    EXPECT_THAT(fail.log, ::testing::Not(::testing::HasSubstr("Initializing Singletons")));
    auto unknown = RunGame("--headless --frames 1 --bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.log, ::testing::HasSubstr("unknown option --bogus"));
}

TEST(HeadlessRunTest, ScriptDrivesFire1ThroughTheInputService) {
    TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto script = ScriptedInput::Parse(
        "{\"frame\": 1, \"pointer\": \"down\", \"x\": 640, \"y\": 400}\n"
        "{\"frame\": 2, \"pointer\": \"move\", \"x\": 650, \"y\": 410}\n"
        "{\"frame\": 3, \"pointer\": \"up\"}\n");
    ASSERT_TRUE(script.ok());
    Input::SetSource(std::move(script).value());
    // The first step after this is script frame 0. It raises frameCount to base + 1, hence the
    // extra 1 taken off in the trace.
    uint64_t base = Time::frameCount;
    std::string trace;
    for (int i = 0; i < 5; ++i) {
        game.Step();
        auto* in = InputService::Instance();
        trace += std::to_string(Time::frameCount - base - 1) + ":" + (in->GetButtonDown("Fire1") ? "D" : "") +
                 (in->GetButton("Fire1") ? "H" : "") + (in->GetButtonUp("Fire1") ? "U" : "") + " ";
    }
    // D is pressed in this frame, H held, U released. The press frame already counts as held and
    // the release frame no longer does, and each edge shows for one frame only.
    EXPECT_EQ(trace, "0: 1:DH 2:H 3:U 4: ");
}

} // namespace
} // namespace bm::test
