// The executable's designer sub-commands, run as a designer would: `brushmonger evaluate`
// on PNG canvases and `brushmonger judge` on what it prints.

#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"
#include "game/painting/PaintLayerSize.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

namespace bm::test {
namespace {

// Runs the built program through the shell and judges it by its exit code and its two output
// streams. Each test writes its input files into a temporary folder, calls Run, and parses the
// JSON that comes back; the score printed by one command is saved and fed to the other. Each run
// is given a player folder that does not exist, and several tests end by checking that it still
// does not. The output files are reused, so Run reads them into the result before another run can
// overwrite them.
struct CommandRun {
    int exitCode;
    std::string out, err;
};

// A file that cannot be opened gives an empty string and no error, so a missing file shows up only
// in the check that uses the text.
std::string SlurpFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesignerCommands : public ::testing::Test {
protected:
    // Runs the executable with `args`; the player's data folder (by environment) must stay untouched.
    CommandRun Run(const std::string& args) {
        const std::string out = dir.str() + "/out.txt", err = dir.str() + "/err.txt";
        // The pieces are joined without quoting, so neither the temporary folder nor an argument
        // may contain spaces or shell characters. The variable is set for this one command and
        // does not leak into the test process.
        const std::string cmd = "BRUSHMONGER_DATA_DIR=" + playerData() + " " + BRUSHMONGER_EXECUTABLE + " " + args + " >" + out +
                                " 2>" + err;
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status and not the exit code, so it has to be unpacked first.
        // The -1 stands for a run that did not exit normally and matches none of the codes the
        // tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, SlurpFile(out), SlurpFile(err)};
    }
    // Only names the folder and never creates it, so its existence after a run means that the
    // program made it.
    std::string playerData() const { return dir.str() + "/player"; }

    // A PNG of the easel canvas's size, painted by `indexAt(x, y)` (y from the bottom) in the
    // easel palette's colours (the few this test needs).
    std::string Canvas(const std::string& name, const std::function<int(int, int)>& indexAt, int width = 0, int height = 0) {
        // The size comes from the game's own asset, so the canvases keep fitting if that file
        // changes.
        const auto size = PaintLayerSize::Parse(SlurpFile(std::string(BRUSHMONGER_SOURCE_ASSETS) + "/resources/Painting/PaintLayer.json"));
        // An ASSERT cannot be used here, since GoogleTest allows it only in functions that return
        // void.
        EXPECT_TRUE(size.ok());
        DecodedImage image;
        // Zero means the easel's own size; a test passes other values to get a canvas that is
        // refused.
        image.width = width ? width : size->width;
        image.height = height ? height : size->height;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Any index other than red and blue is painted white, so a new colour in a test
                // needs its own case here.
                switch (indexAt(x, y)) {
                case ColorIndex::Red: image.pixels.push_back({229, 25, 25, 255}); break;
                case ColorIndex::Blue: image.pixels.push_back({25, 89, 229, 255}); break;
                default: image.pixels.push_back({255, 255, 255, 255}); break;
                }
            }
        auto png = ImageCodec::EncodePNG(image);
        EXPECT_TRUE(png.ok());
        const std::string file = dir.str() + "/" + name + ".png";
        EXPECT_TRUE(WriteFileAtomic(file, png->data(), png->size()).ok());
        return file;
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string file = dir.str() + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a command reads it.
        std::ofstream(file) << text;
        return file;
    }

    TempDir dir;
};

TEST_F(DesignerCommands, EvaluatePrintsTheScoreOnlyAndLeavesThePlayersDataAlone) {
    const std::string white = Canvas("white", [](int, int) { return ColorIndex::White; });
    const CommandRun r = Run("evaluate " + white + " --time-spent 30");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The ordered variant keeps the keys as printed, where the plain one would sort them and make
    // the order check below meaningless. Parsing without exceptions lets a failure show the raw
    // output.
    const nlohmann::ordered_json score = nlohmann::ordered_json::parse(r.out, nullptr, false);
    ASSERT_FALSE(score.is_discarded()) << r.out;
    std::vector<std::string> keys;
    for (const auto& [key, value] : score.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"valid", "originality", "colorComplexity", "complementaryColor", "brushLength",
                                              "brushTime", "brushVelocity", "timeSpent", "brushStrokes", "basePrice", "name",
                                              "colorDominance", "frameLevel"}));
    EXPECT_EQ(score["valid"], true);
    EXPECT_EQ(score["originality"], 0.0);          // the flat-white default histogram
    // Compared as a double, so the program has to print 0.01 and not the float's longer expansion,
    // 0.00999999977….
    EXPECT_EQ(score["colorComplexity"], 0.01);
    EXPECT_EQ(score["brushStrokes"], 0.0);
    EXPECT_EQ(score["basePrice"], 20.0);
    ASSERT_EQ(score["colorDominance"].size(), 25u);
    EXPECT_EQ(score["colorDominance"][0], 1.0);
    EXPECT_FALSE(std::filesystem::exists(playerData()));

    EXPECT_EQ(Run("evaluate --help").exitCode, 0);
    EXPECT_THAT(Run("evaluate --help").out, ::testing::HasSubstr("Usage: brushmonger evaluate"));
}

TEST_F(DesignerCommands, EvaluateWithStrokesTheStoreAndEndlessMode) {
    const std::string halfRed = Canvas("half", [](int x, int) { return x < 224 ? ColorIndex::Red : ColorIndex::Blue; });
    // Each pair is a time in seconds and a length. They are out of order on purpose: the middle
    // entry has length 600, while the median is 500.
    const std::string strokes = Write("strokes.json", "[[0.5, 400], [1.5, 600], [1.0, 500]]");
    const std::string store = dir.str() + "/phists.data";

    const CommandRun first = Run("evaluate " + halfRed + " --strokes " + strokes + " --write-store " + store);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto score = nlohmann::json::parse(first.out);
    EXPECT_GT(score["originality"].get<float>(), 0.0f);
    // Three strokes out of 50 give 0.06.
    EXPECT_FLOAT_EQ(score["brushStrokes"].get<float>(), 3.0f / 50.0f);
    EXPECT_FLOAT_EQ(score["brushLength"].get<float>(), 0.5f);          // median 500 / 1000
    EXPECT_FLOAT_EQ(score["brushTime"].get<float>(), 0.25f);           // median 1 s × 0.25
    // Here the totals count and not the medians: 1500 of length over 3 seconds is 500 a second,
    // and divided by 13000 that is about 0.038.
    EXPECT_FLOAT_EQ(score["brushVelocity"].get<float>(), 1500.0f / 3.0f / 13000.0f);
    EXPECT_EQ(score["complementaryColor"], 0.0);
    ASSERT_TRUE(std::filesystem::exists(store));
    // The exact size pins down the layout of the store, so a change of format fails here.
    EXPECT_EQ(std::filesystem::file_size(store), 992004u);

    // Against a store holding this very canvas, it is no longer original; the store is only read.
    const auto before = std::filesystem::last_write_time(store);
    const CommandRun again = Run("evaluate " + halfRed + " --store " + store);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["originality"], 0.0);
    EXPECT_EQ(std::filesystem::last_write_time(store), before);

    // Endless mode gives full originality even against the store that has just brought it down to
    // zero.
    const CommandRun endless = Run("evaluate " + halfRed + " --store " + store + " --endless");
    ASSERT_EQ(endless.exitCode, 0) << endless.err;
    EXPECT_EQ(nlohmann::json::parse(endless.out)["originality"], 1.0);
    EXPECT_FALSE(std::filesystem::exists(playerData()));
}

TEST_F(DesignerCommands, EvaluateRefusesBadInputWithOneLine) {
    const std::string small = Canvas("small", [](int, int) { return ColorIndex::White; }, 64, 64);
    const std::string white = Canvas("white", [](int, int) { return ColorIndex::White; });
    struct Case {
        std::string args, message;
    };
    // The files are written while this array is built, so all of them exist before the first run.
    // Strokes are numbered from zero: in [[1, 2], [3]] the second is the faulty one and is
    // reported as stroke 1.
    const Case cases[] = {
        {"evaluate " + small, "64 x 64 pixels; the easel canvas is"},
        {"evaluate " + dir.str() + "/missing.png", "does not exist"},
        {"evaluate " + Write("text.png", "not a picture"), "not a PNG"},
        {"evaluate " + white + " --strokes " + Write("bad.json", "[[1, 2], [3]]"), "stroke 1"},
        {"evaluate " + white + " --strokes " + Write("broken.json", "[[1, "), "not a JSON array"},
        {"evaluate " + white + " --store " + dir.str() + "/none.data", "does not exist"},
        {"evaluate " + white + " --time-spent soon", "--time-spent"},
        {"evaluate", "which canvas"},
        {"evaluate " + white + " --bogus", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const CommandRun r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // Nothing may reach the standard output on an error, so a script that reads the score
        // never gets half a result.
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.message)) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(DesignerCommands, JudgeAnswersForEveryTasteAndAppliesThePersonasCurve) {
    const std::string canvas = Canvas("sky", [](int, int y) { return y > 300 ? ColorIndex::Blue : ColorIndex::White; });
    const CommandRun scored = Run("evaluate " + canvas + " --time-spent 120");
    ASSERT_EQ(scored.exitCode, 0) << scored.err;
    // Saved exactly as printed, so this also shows that judge accepts what evaluate writes.
    const std::string score = Write("score.json", scored.out);

    const CommandRun list = Run("judge --list");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto tastes = nlohmann::json::parse(list.out)["tastes"];
    // The list must be as long as the evaluator's own list of classes, so a newly added taste is
    // covered by the loop without a change here.
    ASSERT_EQ(tastes.size(), CustomerPaintingEvaluator::ClassNames().size());
    for (const auto& taste : tastes) {
        const std::string cls = taste["class"];
        EXPECT_FALSE(taste["assets"].empty()) << cls;
        const CommandRun r = Run("judge " + score + " --taste " + cls + " --fame 0.5 --seed 3");
        ASSERT_EQ(r.exitCode, 0) << cls << ": " << r.err;
        // The bid printed is the evaluator's bid times the persona's curve, rounded up: with 41
        // and a curve of 1.5, 61.5 becomes 62.
        const auto verdict = nlohmann::json::parse(r.out);
        EXPECT_EQ(verdict["taste"], cls);
        // The default curve is 1.5 at fame 0.5.
        EXPECT_EQ(verdict["bid"], static_cast<int>(std::ceil(verdict["evaluatorBid"].get<float>() * 1.5f))) << cls;
        // A painting that is not bought brings no fame, whatever the taste thought of it.
        if (!verdict["buying"].get<bool>()) {
            EXPECT_EQ(verdict["fameGain"], 0.0) << cls;
        }
    }

    // The same seed says the same line; a persona's taste is used when no taste is given.
    const std::string byPersona = "judge " + score + " --persona Customer.Pleb.Gus --fame 0.2 --seed 11";
    const CommandRun a = Run(byPersona), b = Run(byPersona);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // The whole output is compared, so with a fixed seed no other part of the verdict may vary
    // either.
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(nlohmann::json::parse(a.out)["asset"], "StrokePleb");
    // Naming the asset directly must give the same text as reaching it through Gus, whose persona
    // uses it.
    EXPECT_EQ(Run("judge " + score + " --taste StrokePleb.lua --fame 0.2 --seed 11").out, a.out);
    EXPECT_FALSE(std::filesystem::exists(playerData()));
}

TEST_F(DesignerCommands, JudgeReadsAScoreWithoutBasePriceAndRefusesBadInput) {
    // One full share followed by 24 zeros makes the 25 entries that judge insists on, and stands
    // for a painting in a single colour.
    std::string shares = "[1";
    for (int i = 1; i < 25; ++i) shares += ", 0";
    shares += "]";
    const std::string noPrice = Write("noprice.json", "{\"originality\": 0.5, \"timeSpent\": 60, \"colorDominance\": " + shares + "}");
    const std::string priced =
        Write("priced.json", "{\"originality\": 0.5, \"timeSpent\": 60, \"basePrice\": 40, \"colorDominance\": " + shares + "}");
    // Claude buys a single colour of originality above 0.45 at his criteria's bid.
    const CommandRun r = Run("judge " + noPrice + " --taste Claude --fame 0");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The two files differ only in basePrice, so equal output shows that leaving it out gives the
    // same verdict as a price of 40.
    EXPECT_EQ(r.out, Run("judge " + priced + " --taste Claude --fame 0").out);
    EXPECT_EQ(nlohmann::json::parse(r.out)["evaluatorBid"], 41);
    EXPECT_EQ(nlohmann::json::parse(r.out)["lineArray"], "singleColor");

    struct Case {
        std::string args, message;
    };
    // A fame that is out of range and one that is missing get different messages, and a field of
    // the wrong type is reported by its name.
    const Case cases[] = {
        {"judge " + noPrice + " --taste Nobody --fame 0", "unknown taste \"Nobody\""},
        {"judge " + dir.str() + "/none.json --taste Claude --fame 0", "does not exist"},
        {"judge " + Write("broken.json", "{\"originality\": ") + " --taste Claude --fame 0", "not JSON"},
        {"judge " + Write("short.json", "{\"colorDominance\": [1, 0]}") + " --taste Claude --fame 0", "25 shares"},
        {"judge " + Write("typed.json", "{\"timeSpent\": \"long\", \"colorDominance\": " + shares + "}") + " --taste Claude --fame 0",
         "\"timeSpent\""},
        {"judge " + noPrice + " --taste Claude --fame 2", "--fame"},
        {"judge " + noPrice + " --taste Claude", "--fame is needed"},
        {"judge " + noPrice + " --persona Customer.Nobody --fame 0", "no customer"},
    };
    for (const Case& c : cases) {
        const CommandRun bad = Run(c.args);
        EXPECT_EQ(bad.exitCode, 2) << c.args;
        // As with evaluate, a refused call must leave the standard output empty and explain itself
        // on the error stream.
        EXPECT_TRUE(bad.out.empty()) << c.args;
        EXPECT_THAT(bad.err, ::testing::HasSubstr(c.message)) << c.args;
    }
    EXPECT_THAT(Run("judge --help").out, ::testing::HasSubstr("Usage: brushmonger judge"));
}

} // namespace
} // namespace bm::test
