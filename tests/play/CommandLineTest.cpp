// The executable's command line: what it refuses before the game starts, how it fails at run
// time, what it prints, and the README's copy of --help.

#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bm::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(CommandLineTest, BadInputIsRefusedBeforeTheGameStarts) {
    TempDir dir;
    // The path is put between single quotes in the arguments below, so that the shell passes it on
    // as one word.
    const std::string d = dir.str();
    // An existing but empty folder, to be told apart from the "none" folder, which is not created:
    // the two have different messages.
    std::filesystem::create_directories(dir.path() / "empty-assets");
    std::ofstream(d + "/key.jsonl") << "{\"frame\": 1, \"key\": \"down\", \"name\": \"lefty\"}\n";
    std::ofstream(d + "/order.jsonl") << "{\"frame\": 9, \"text\": \"a\"}\n{\"frame\": 2, \"text\": \"b\"}\n";
    std::ofstream(d + "/tap.jsonl") << "{\"frame\": 1, \"tap\": \"Gallery/Easel\"}\n{\"frame\": 2, \"tap\": 3}\n";
    std::ofstream(d + "/dump.jsonl") << "{\"frame\": 1, \"dump\": \"\"}\n";
    std::ofstream(d + "/both.jsonl") << "{\"frame\": 1, \"tap\": \"A\", \"dump\": \"b.json\"}\n";
    // One refused command line: its arguments, the exit code, and pieces of text that must all be
    // on the console, in whatever order. Several cases sit just past a limit, such as the seed
    // 4294967296, which is 2^32 and one more than 32 unsigned bits can hold.
    struct Case {
        std::string args;
        int exitCode;
        std::vector<std::string> words;
    } cases[] = {
        {"--headless --frames 1 --bogus", 2, {"unknown option --bogus"}},
        {"--headless --frames 1e2", 2, {"--frames needs a whole number"}},
        {"--headless --frames 0", 2, {"--frames needs a whole number of at least 1"}},
        {"--headless --frames 5.0", 2, {"--frames needs a whole number"}},
        {"--headless --frames -3", 2, {"--frames needs a whole number"}},
        {"--headless --frames 1 --seed 4294967296", 2, {"--seed needs a whole number"}},
        {"--headless --frames 1 --fixed-dt nan", 2, {"--fixed-dt needs seconds"}},
        {"--headless", 2, {"needs --frames N or --input-script FILE"}},
        {"--headless --frames 1 --log '" + d + "/none/run.log'", 2, {"cannot write the log file " + d + "/none/run.log"}},
        {"--headless --frames 1 --scene nope", 2, {"no scene named \"nope\"", "boot, cardsdemo, easel"}},
        {"--headless --frames 1 --scene ../scenes/boot", 2, {"not a path", "\"../scenes/boot\"", "boot, cardsdemo, easel"}},
        {"--headless --frames 1 --scene '" BRUSHMONGER_SOURCE_ASSETS "/scenes/boot'", 2, {"not a path"}},
        {"--headless --frames 1 --assets '" + d + "/none'", 2, {"the --assets folder " + d + "/none does not exist"}},
        {"--headless --frames 1 --assets '" + d + "/empty-assets'", 2, {"empty-assets holds no scenes"}},
        {"--headless --input-script '" + d + "'", 2, {"the input script " + d + " is a folder"}},
        {"--headless --input-script '" + d + "/none.jsonl'", 2, {"none.jsonl does not exist"}},
        {"--headless --input-script '" + d + "/key.jsonl'", 2, {"key.jsonl: line 1: unknown key name \"lefty\""}},
        {"--headless --input-script '" + d + "/order.jsonl'", 2, {"order.jsonl: line 2: frame 2 comes before frame 9 of line 1"}},
        {"--headless --input-script '" + d + "/tap.jsonl'", 2, {"tap.jsonl: line 2: \"tap\" must be an object's path"}},
        {"--headless --input-script '" + d + "/dump.jsonl'", 2, {"dump.jsonl: line 1: \"dump\" must be a file name"}},
        {"--headless --input-script '" + d + "/both.jsonl'", 2, {"both.jsonl: line 1: exactly one of"}},
        {"--headless --frames 1 --dump-state '" + d + "/none/state.json'", 2, {"--dump-state " + d + "/none/state.json: the folder"}},
        {"--headless --frames 1 --dump-state '" + d + "'", 2, {"is a folder"}},
        {"--headless --frames 1 --record-input '" + d + "/none/session.jsonl'", 2, {"--record-input " + d + "/none/session.jsonl: the folder"}},
        {"--headless --frames 1 --size 640x", 2, {"--size needs WIDTHxHEIGHT"}},
        {"--frames 1 --no-render", 2, {"--no-render needs --headless"}},
        {"--headless --frames 1 --no-render --screenshot '" + d + "/x.png'", 2, {"draws nothing to take a --screenshot of"}},
    };
    for (const Case& c : cases) {
        ExecutableRun r = RunExecutable(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.console;
        for (const std::string& w : c.words) EXPECT_THAT(r.console, HasSubstr(w)) << c.args;
        // The log must not show the first stage of starting the game, so a refusal that comes too
        // late fails even with the right message and exit code.
        EXPECT_THAT(r.log, Not(HasSubstr("Initializing Singletons"))) << c.args;
    }
}

// These command lines are well formed, and the failure shows up while starting. That gives exit
// code 1, where the refusals above give 2.
TEST(CommandLineTest, RunTimeFailuresExitWithOne) {
    TempDir dir;
    // An assets folder like the real one whose only scene is not valid JSON.
    std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    // Links everything except the scenes from the real assets, so that the broken scene is what
    // fails and not some other missing asset.
    for (const auto& e : std::filesystem::directory_iterator(BRUSHMONGER_SOURCE_ASSETS))
        if (e.path().filename() != "scenes") std::filesystem::create_symlink(e.path(), assets / e.path().filename());
    std::ofstream(assets / "scenes" / "broken.json") << "{\"objects\": [\n";
    // `env` is put in front of the command. Removing the three variables makes the display missing
    // even when the tests run on a desktop or under a preset SDL video driver.
    struct Case {
        std::string args;
        std::string env;
        std::vector<std::string> words;
    } cases[] = {
        {"--frames 1", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", {"no display found", "--headless"}},
        {"--headless --frames 1 --assets '" + assets.string() + "' --scene broken", "", {"[error] Start-up failed", "broken"}},
    };
    for (const Case& c : cases) {
        ExecutableRun r = RunExecutable(c.args, c.env);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.console;
        for (const std::string& w : c.words) EXPECT_THAT(r.console, HasSubstr(w)) << c.args;
    }
}

// SDL_AUDIODRIVER is removed from the environment, so the dummy driver in the log is the program's
// own choice and not one inherited from the machine running the tests.
TEST(CommandLineTest, HeadlessRunsSendTheirSoundToTheSilentDriver) {
    // The easel scene has sound sources, so the audio device opens.
    ExecutableRun r = RunExecutable("--headless --frames 3 --scene easel", "env -u SDL_AUDIODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, HasSubstr("[info] Audio: dummy at"));
}

// The same run twice, differing in --verbose alone. The quiet run must keep its info lines off the
// console and still write them to its log.
TEST(CommandLineTest, ConsoleShowsWarningsAndErrorsUnlessVerboseAndTheLogHasAll) {
    ExecutableRun quiet = RunExecutable("--headless --frames 2");
    ExecutableRun verbose = RunExecutable("--headless --frames 2 --verbose");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.console;
    ASSERT_EQ(verbose.exitCode, 0) << verbose.console;
    EXPECT_THAT(quiet.console, Not(HasSubstr("[info]")));
    EXPECT_THAT(quiet.log, HasSubstr("[info] Scene \"boot\" loaded\n"));
    EXPECT_THAT(verbose.console, HasSubstr("[info] Scene \"boot\" loaded\n"));
    EXPECT_THAT(verbose.log, HasSubstr("[info] Stopped after 2 frames"));
    // Fatal, because back() on an empty string is undefined. The two checks below then hold the
    // log to one line break per message: the last line is ended, and no blank lines come between.
    ASSERT_FALSE(quiet.log.empty());
    EXPECT_EQ(quiet.log.back(), '\n');
    EXPECT_THAT(quiet.log, Not(HasSubstr("\n\n")));
}

TEST(CommandLineTest, TheReadmeShowsTheHelpText) {
    ExecutableRun help = RunExecutable("--help");
    ASSERT_EQ(help.exitCode, 0);
    // The README is expected in the folder that contains the assets folder.
    std::ifstream in(std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS).parent_path() / "README.md");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A README that cannot be opened gives an empty string, which fails the
    // comparison below.
    std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The README holds --help as a code block: each line indented by four spaces.
    std::istringstream lines(help.console);
    // Rebuilds the block as the README should hold it. Empty lines stay empty instead of getting
    // four trailing spaces, so the README needs none either. The whole block has to appear in one
    // piece.
    std::string block, line;
    while (std::getline(lines, line)) block += (line.empty() ? "" : "    " + line) + "\n";
    EXPECT_THAT(readme, HasSubstr(block)) << "README.md should hold this block:\n" << block;
}

} // namespace
} // namespace bm::test
