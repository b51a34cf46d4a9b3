// The tools for tests and for people who debug the game, run through the executable: taps
// on scene objects by path, the game-state dump (--dump-state and the script's dump event)
// and the screen size (--size).

#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bm::test {
namespace {

using ::testing::HasSubstr;

// Writes `text` to a file in the temp folder and returns its path for the command line. The stream
// is a temporary, so it is closed at the end of its statement and the script is complete on disk
// before the executable starts. A name used again replaces the earlier script, which the loops
// below rely on.
std::string WriteToolScript(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir.str() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(ScriptedToolsTest, TapsPressAndReleaseOnUiElementsAndWorldObjects) {
    TempDir dir;
    // The UI demo's button counts its clicks: two taps, two clicks.
    std::string ui = WriteToolScript(dir, "ui.jsonl", "{\"frame\": 3, \"tap\": \"UI/Column/Button\"}\n{\"frame\": 6, \"tap\": \"UI/Column/Button\"}\n");
    // No --frames and no quit event here: the run ends by itself once the script has played out.
    // The click count in the log shows that each tap's press and release both landed on the
    // button.
    ExecutableRun clicks = RunExecutable("--headless --scene uidemo --input-script '" + ui + "'");
    ASSERT_EQ(clicks.exitCode, 0) << clicks.console;
    EXPECT_THAT(clicks.log, HasSubstr("ui.jsonl: line 1: tap \"UI/Column/Button\" at"));
    EXPECT_THAT(clicks.log, HasSubstr("UI demo: Button clicked 2 times"));
    // World objects: the bounds' centre through the main camera, reached by the ray cast.
    std::string world = WriteToolScript(dir, "world.jsonl",
                                    "{\"frame\": 2, \"tap\": \"Gallery/Easel\"}\n{\"frame\": 4, \"tap\": \"Gallery/Floor\"}\n"
                                    "{\"frame\": 6, \"tap\": \"UI/Badge\"}\n");
    ExecutableRun taps = RunExecutable("--headless --scene railtest --input-script '" + world + "'");
    ASSERT_EQ(taps.exitCode, 0) << taps.console;
    EXPECT_THAT(taps.log, HasSubstr("line 1: tap \"Gallery/Easel\" at"));
    EXPECT_THAT(taps.log, HasSubstr("line 2: tap \"Gallery/Floor\" at"));
    // The badge's rect: 200 x 80 at 20 pixels from the top-left corner of a 1280 x 720 screen.
    EXPECT_THAT(taps.log, HasSubstr("line 3: tap \"UI/Badge\" at (120.0, 660.0)"));
    // Frames count from 0: the last tap presses in frame 6 and releases in frame 7, so frames 0 to
    // 7 make 8.
    EXPECT_THAT(taps.log, HasSubstr("Stopped after 8 frames")); // the release of the last tap has its frame
}

TEST(ScriptedToolsTest, ATapThatCannotLandStopsTheRunWithOneAndStillWritesTheOutputs) {
    TempDir dir;
    // One row for each way a tap can fail: no such object, an inactive one, two objects sharing a
    // path, a world object behind another, a UI element under another, and a world object covered
    // by the UI. In the last row (120, 660) is the centre of the 200 x 80 badge: x = 20 + 100, and
    // y = 720 - 20 - 40, as y counts up from the bottom.
    struct Case {
        const char* path;
        const char* problem;
    } cases[] = {
        {"Gallery/Nope", "tap \"Gallery/Nope\" is not found: no object \"Gallery/Nope\""},
        {"Gallery/Hidden", "tap \"Gallery/Hidden\" is inactive"},
        {"Gallery/Twin", "tap \"Gallery/Twin\" is ambiguous: 2 objects are at \"Gallery/Twin\""},
        {"Gallery/Behind", "tap \"Gallery/Behind\" is occluded: the ray cast through"},
        {"UI/Under", "tap \"UI/Under\" is occluded: the UI's top hit at (1200, 670) is \"UI/Over\""},
        {"Gallery/Corner", "tap \"Gallery/Corner\" is occluded: the UI element \"UI/Badge\" is over (120, 660)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string script = WriteToolScript(dir, "bad.jsonl",
                                         "# the tap comes third\n{\"frame\": 1, \"pointer\": \"move\", \"x\": 5, \"y\": 5}\n"
                                         "{\"frame\": 3, \"tap\": \"" + std::string(c.path) + "\"}\n{\"frame\": 40, \"quit\": true}\n");
        std::string dump = dir.str() + "/state.json", shot = dir.str() + "/shot.png";
        // The cases share these two file names, so what an earlier case wrote is removed first;
        // otherwise it would satisfy the checks below.
        std::filesystem::remove(dump);
        std::filesystem::remove(shot);
        ExecutableRun r = RunExecutable("--headless --scene railtest --input-script '" + script + "' --dump-state '" + dump +
                                        "' --screenshot '" + shot + "'");
        EXPECT_EQ(r.exitCode, 1) << r.console;
        EXPECT_THAT(r.console, HasSubstr("bad.jsonl: line 3: " + std::string(c.problem)));
        // The frame of the failed tap still runs to its end: frames 0 to 3 are 4, and the state
        // dump gives the same count.
        EXPECT_THAT(r.log, HasSubstr("Stopped after 4 frames"));
        EXPECT_TRUE(std::filesystem::exists(shot));
        auto state = ReadTextFile(dump);
        ASSERT_TRUE(state.ok());
        EXPECT_EQ(nlohmann::json::parse(*state)["frames"], 4);
    }
}

// Two pairs of runs with the same seed: one pair taps an object and dumps in mid-run through the
// script, the other dumps the act at its end. The texts are compared raw, so the order of keys and
// the way numbers are written must match too, which comparing parsed JSON would not show.
TEST(ScriptedToolsTest, EqualRunsDumpEqualBytes) {
    TempDir dir;
    std::string text[2], mid[2];
    for (int run = 0; run < 2; ++run) {
        std::string out = dir.str() + "/end" + std::to_string(run) + ".json", midFile = dir.str() + "/mid" + std::to_string(run) + ".json";
        // The dump at frame 30 comes well after the tap at frame 10, so the compared state
        // includes what the tap did.
        std::string script = WriteToolScript(dir, "run.jsonl", "{\"frame\": 10, \"tap\": \"Gallery/Easel\"}\n{\"frame\": 30, \"dump\": \"" + midFile + "\"}\n");
        ExecutableRun taps = RunExecutable("--headless --scene railtest --seed 5 --frames 60 --input-script '" + script + "'");
        ASSERT_EQ(taps.exitCode, 0) << taps.console;
        mid[run] = ReadTextFile(midFile).value();
        ExecutableRun act = RunExecutable("--headless --scene acttest --seed 5 --frames 120 --dump-state '" + out + "'");
        ASSERT_EQ(act.exitCode, 0) << act.console;
        text[run] = ReadTextFile(out).value();
    }
    EXPECT_EQ(mid[0], mid[1]);
    EXPECT_EQ(text[0], text[1]);
    nlohmann::json j = nlohmann::json::parse(text[0]);
    EXPECT_EQ(j["version"], 3);
    EXPECT_EQ(j["frames"], 120);
    EXPECT_EQ(j["scene"], "acttest");
    // 120 frames are 2 s of game time; 2/300 of a day's 86400 s is 576 s, which is 9 min 36 s.
    EXPECT_EQ(j["dateTime"], "2007-06-03 06:09:36"); // 2 s of a 300 s day after 06:00
    EXPECT_TRUE(j["money"].is_number_integer());
    EXPECT_EQ(j["fame"].size(), 9u);
    EXPECT_EQ(j["fame"].begin().key(), "Aristocrat"); // nlohmann sorts keys; the file keeps the factions' order
    EXPECT_THAT(text[0], HasSubstr("\"fame\": {\n    \"None\": 0,\n    \"Hipster\": 0,"));
    EXPECT_TRUE(j["character"].is_null());
    EXPECT_TRUE(j["slots"].is_array());
    EXPECT_TRUE(j["easel"].is_null());
    EXPECT_EQ(j["customers"], nlohmann::json::array());
    EXPECT_EQ(j["balance"]["running"]["Rent"], -10) << "the day's expenses are booked when the act starts";
    EXPECT_EQ(j["soldPaintings"], nlohmann::json::array());
    // Checked on the text because the parsed object has lost the order in which the file lists its
    // keys.
    EXPECT_THAT(text[0], HasSubstr("{\n  \"version\": 3,\n  \"frames\": 120,\n  \"gameTime\": 2"));
}

TEST(ScriptedToolsTest, TheScriptsDumpEventWritesTheStateAtTheEndOfItsFrame) {
    TempDir dir;
    std::string script = WriteToolScript(dir, "dump.jsonl", "{\"frame\": 29, \"dump\": \"" + dir.str() + "/mid.json\"}\n");
    ExecutableRun r = RunExecutable("--headless --scene acttest --frames 60 --input-script '" + script + "'");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    auto mid = ReadTextFile(dir.str() + "/mid.json");
    ASSERT_TRUE(mid.ok()) << r.log;
    // A dump in frame f reports f + 1 frames, since its own frame is already counted: 29 gives 30,
    // although the run goes on to 60.
    EXPECT_EQ(nlohmann::json::parse(*mid)["frames"], 30);
}

TEST(ScriptedToolsTest, SizeSetsTheScreenAndBadSizesAreRefused) {
    TempDir dir;
    struct Case {
        std::string args, env;
        int width, height;
    } cases[] = {
        {"--headless --size 1280x800", "", 1280, 800},
        {"--size 640x400", "SDL_VIDEODRIVER=offscreen", 640, 400}, // the window's drawable area
    };
    // The size is measured on the decoded screenshot. Both cases write the same file, but their
    // sizes differ, so a picture left by the first could not pass for the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string shot = dir.str() + "/shot.png";
        ExecutableRun r = RunExecutable(c.args + " --scene railtest --frames 2 --screenshot '" + shot + "'", c.env);
        ASSERT_EQ(r.exitCode, 0) << r.console;
        auto bytes = ReadBinaryFile(shot);
        ASSERT_TRUE(bytes.ok());
        auto image = ImageCodec::Decode(*bytes);
        ASSERT_TRUE(image.ok()) << image.message();
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
    }
    // Refused are a side that is zero, missing, negative, fractional or too large, and a capital X
    // as the separator.
    for (const char* bad : {"0x720", "1280", "1280x", "x720", "1280X720", "-5x5", "16385x100", "12.5x10"}) {
        ExecutableRun refused = RunExecutable(std::string("--headless --frames 1 --size ") + bad);
        // Exit code 2 marks a command line that was refused; a run that starts and then fails on
        // its script ends with 1, as in the tap test above.
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_THAT(refused.console, HasSubstr("--size needs WIDTHxHEIGHT")) << bad;
    }
}

// In the act: a tap on the easel once the opening pan is over and the artist awake, and a tap
// on the easel screen's close button; dumps every third frame show the walk, then the
// interaction, then rest.
TEST(ScriptedToolsTest, ATapOnTheEaselInTheActWalksThereAndTheDumpsShowTheInteraction) {
    TempDir dir;
    constexpr int tapFrame = 600, closeFrame = 840, lastFrame = 900;
    std::string script = "{\"frame\": " + std::to_string(tapFrame) + ", \"tap\": \"Easel/Canvas Holder\"}\n";
    // Dumps fall on frames 601, 604 and so on up to 898, 100 in total. The first comes one frame
    // after the tap, so the walk is seen from its start.
    for (int f = tapFrame + 1; f < lastFrame; f += 3) {
        // True for exactly one f, the first dump frame past closeFrame: 841, as 838 is not past
        // 840. The closing tap is written just before that dump, which keeps the script's lines in
        // frame order.
        if (f > closeFrame && f - 3 <= closeFrame)
            script += "{\"frame\": " + std::to_string(closeFrame) + ", \"tap\": \"UI/Panels/Easel/Portrait Close\"}\n";
        script += "{\"frame\": " + std::to_string(f) + ", \"dump\": \"" + dir.str() + "/d" + std::to_string(f) + ".json\"}\n";
    }
    script += "{\"frame\": " + std::to_string(lastFrame) + ", \"quit\": true}\n";
    std::string path = WriteToolScript(dir, "easel.jsonl", script), final = dir.str() + "/final.json";
    ExecutableRun r = RunExecutable("--headless --scene Act1.1 --input-script '" + path + "' --dump-state '" + final + "'");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, HasSubstr("easel.jsonl: line 1: tap \"Easel/Canvas Holder\" at"));
    EXPECT_THAT(r.log, HasSubstr("---ONCLOSEBUTTONPRESSED END---"));

    std::vector<std::string> states; // consecutive repeats dropped
    std::vector<nlohmann::json> walk;
    // Start, end and step must equal those of the loop that wrote the script, since the file names
    // are built from the same frame numbers.
    for (int f = tapFrame + 1; f < lastFrame; f += 3) {
        auto text = ReadTextFile(dir.str() + "/d" + std::to_string(f) + ".json");
        ASSERT_TRUE(text.ok()) << f;
        nlohmann::json character = nlohmann::json::parse(*text)["character"];
        std::string state = character["state"];
        if (state == "walking") walk.push_back(character["position"]);
        // walking, walking, idle, idle becomes walking, idle. A state that begins and ends between
        // two dumps, three frames apart, does not show up here.
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    EXPECT_THAT(states, ::testing::ElementsAre("walking", "idle", "interacting", "idle"))
        << "the arrival's turn sits between the walk and the interaction";
    // Stops the test before front() and back() are called on an empty list; with a single position
    // both would be the same entry and the comparison would mean nothing.
    ASSERT_GE(walk.size(), 2u);
    EXPECT_NE(walk.front(), walk.back()) << "walking moves the artist";

    auto text = ReadTextFile(final);
    ASSERT_TRUE(text.ok());
    nlohmann::json state = nlohmann::json::parse(*text);
    EXPECT_EQ(state["scene"], "Act1.1");
    EXPECT_EQ(state["frames"], lastFrame + 1) << "frames count from 0; the quit's frame runs";
    EXPECT_EQ(state["character"]["state"], "idle");
    ASSERT_EQ(state["slots"].size(), 8u);
    for (const auto& slot : state["slots"]) EXPECT_TRUE(slot.is_null()) << "the act opens with empty walls";
    EXPECT_FALSE(state["easel"].is_null()) << "closing the screen leaves the new painting on the easel";
}

} // namespace
} // namespace bm::test
