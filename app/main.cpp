// brushmonger: the game executable. Opens a window (or runs headless with a fixed time
// step), boots the game and runs the frame loop. See --help.

#include "engine/runtime/Engine.h"
#include "engine/runtime/InputRecorder.h"
#include "engine/runtime/ScriptDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/data/Paths.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/scenes/GameApp.h"
#include "game/scenes/GameStateDump.h"
#include "app/tools/EvaluateCommand.h"
#include "app/tools/JudgeCommand.h"
#include "app/tools/TranslationsCommand.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exit codes: 0 done; 1 the run failed (display, GL, a scene, the screenshot); 2 bad usage or
// input found before the game starts (options, input script, scene name, assets folder).
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr int kHeadlessHz = 60;
constexpr int kMaxScreenSide = bm::ScriptedInput::MaxScreenSide;

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

struct Options {
    bm::GameOptions game{.engine = {}, .startScene = "boot"};
    bool headless = false;
    bool noRender = false;
    bool verbose = false;
    std::optional<uint64_t> frames;
    float fixedDt = 1.0f / kHeadlessHz;
    std::string logFile;
    std::string inputScript;
    std::string recordInput;
    std::string screenshot;
    std::string dumpState;
    ScreenSize size;
    // Given on the command line, so a replayed session's own values do not replace them.
    bool sizeGiven = false;
    bool sceneGiven = false;
};

// --help, built from the defaults above so that the text and the code cannot drift apart
// (the README's copy is checked against it by the tests).
std::string Usage() {
    const Options defaults;
    struct Line {
        const char* option;
        std::string what;
    };
    const Line lines[] = {
        {"--headless", "run without a window, with a fixed time step"},
        {"--no-render", "with --headless: step the game without drawing the screen"},
        {"--frames N", "stop after N >= 1 frames (default: at a quit, or a headless script's end)"},
        {"--fixed-dt S", fmt::format("frame time in seconds of a headless run, in (0, 1] (default 1/{})", kHeadlessHz)},
        {"--size WxH", fmt::format("screen (headless) or window size in pixels, each 1 to {} (default {}x{})", kMaxScreenSide,
                                   defaults.size.width, defaults.size.height)},
        {"--data-dir DIR", "saved game, histograms, exports (default $XDG_DATA_HOME/brushmonger)"},
        {"--config-dir DIR", "preferences folder (default $XDG_CONFIG_HOME/brushmonger)"},
        {"--assets DIR", "built-in assets (default: assets/ beside the executable, else in the source)"},
        {"--scene NAME", fmt::format("start scene, a file NAME.json in the assets' scenes/ (default \"{}\")", defaults.game.startScene)},
        {"--continue", "start the saved act from the save file (none: a new game in \"Act1.1\")"},
        {"--seed N", "random seed, a whole number (default: a new one each run)"},
        {"--log FILE", "also write the log, every line, to FILE (default: none)"},
        {"--verbose", "print every log line, not only warnings and errors"},
        {"--input-script FILE", "scripted input, JSON Lines, one event per line (default: none)"},
        {"--record-input FILE", "write the session as an input script to FILE, to replay it (default: none)"},
        {"--screenshot FILE", "write the last frame to FILE, a .png, when the run ends (default: none)"},
        {"--dump-state FILE", "write the game state to FILE, JSON, when the run ends (default: none)"},
        {"--help", "this text"},
    };
    std::string text = "Usage: brushmonger [options]\n\n";
    for (const Line& l : lines) text += fmt::format("  {:<20} {}\n", l.option, l.what);
    text += fmt::format("\nExit codes: 0 done, {} the run failed, {} bad usage or input.\n", kExitFailed, kExitUsage);
    return text;
}

// A plain whole number: digits only, no sign, no exponent, no fraction, at most `max`.
bool ParseWhole(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

// "WIDTHxHEIGHT", two plain whole numbers from 1 to kMaxScreenSide.
bool ParseSize(const std::string& s, ScreenSize& out) {
    size_t x = s.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseWhole(s.substr(0, x), kMaxScreenSide, w) || !ParseWhole(s.substr(x + 1), kMaxScreenSide, h) ||
        w == 0 || h == 0)
        return false;
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// Returns an error message, or "" on success; sets `help` when --help was given.
std::string Parse(int argc, char** argv, Options& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        uint64_t whole = 0;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-render") {
            o.noRender = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseWhole(v, UINT64_MAX, whole) || whole == 0) return "--frames needs a whole number of at least 1, such as 120";
            o.frames = whole;
        } else if (a == "--fixed-dt") {
            char* end = nullptr;
            double num = value(v) ? std::strtod(v.c_str(), &end) : 0.0;
            if (v.empty() || *end != '\0' || !(num > 0 && num <= 1)) return "--fixed-dt needs seconds in (0, 1], such as 0.02";
            o.fixedDt = static_cast<float>(num);
        } else if (a == "--data-dir") {
            if (!value(o.game.engine.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--config-dir") {
            if (!value(o.game.engine.configDir)) return "--config-dir needs a folder";
        } else if (a == "--assets") {
            if (!value(o.game.engine.assetsDir)) return "--assets needs a folder";
        } else if (a == "--scene") {
            if (!value(o.game.startScene)) return "--scene needs a name";
            o.sceneGiven = true;
        } else if (a == "--continue") {
            o.game.continueGame = true;
        } else if (a == "--seed") {
            if (!value(v) || !ParseWhole(v, UINT32_MAX, whole)) return "--seed needs a whole number from 0 to 4294967295";
            o.game.engine.seed = static_cast<uint32_t>(whole);
            o.game.engine.hasSeed = true;
        } else if (a == "--log") {
            if (!value(o.logFile)) return "--log needs a file";
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return "--input-script needs a file";
        } else if (a == "--record-input") {
            if (!value(o.recordInput)) return "--record-input needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot needs a file";
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return "--dump-state needs a file";
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.size))
                return fmt::format("--size needs WIDTHxHEIGHT in pixels, each from 1 to {}, such as 1280x720", kMaxScreenSide);
            o.sizeGiven = true;
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

// Script events and window events together, so a scripted windowed run can still be closed.
class CombinedInput : public bm::InputSource {
public:
    std::unique_ptr<bm::ScriptDriver> script;
    const bm::ScriptedInput* scriptLines = nullptr; // owned by `script`: its session and frame times
    std::unique_ptr<bm::InputSource> window;
    void Poll(uint64_t frame, std::vector<bm::InputEvent>& out) override {
        if (window) window->Poll(frame, out);
        if (script) script->Poll(frame, out);
    }
    bool Finished() const override { return script && script->Finished(); }
};

// A mistake found before the log is set up goes to stderr; later ones go through the log, so
// that the log file has them too.
void Complain(const std::string& message) { std::fprintf(stderr, "brushmonger: %s\n", message.c_str()); }
void Fail(const std::string& message) { bm::Log::Error("{}", message); }

// Reads the options, sets the console's log level and opens the log file. An exit code when
// the program is done already (--help, or a mistake on the command line).
std::optional<int> ReadCommandLine(int argc, char** argv, Options& o) {
    bool help = false;
    if (std::string err = Parse(argc, argv, o, help); !err.empty()) {
        Complain(err + " (see brushmonger --help)");
        return kExitUsage;
    }
    if (help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    bm::Log::SetConsoleLevel(o.verbose ? bm::LogLevel::Info : bm::LogLevel::Warning);
    if (!o.logFile.empty() && !bm::Log::SetFile(o.logFile)) {
        Complain("cannot write the log file " + o.logFile + ": " + std::strerror(errno));
        return kExitUsage;
    }
    o.game.engine.headless = o.headless;
    return std::nullopt;
}

// The assets folder holds scenes, and the start scene is one of them.
std::optional<int> CheckScene(const Options& o) {
    namespace fs = std::filesystem;
    const std::string& name = o.game.startScene;
    const bool given = !o.game.engine.assetsDir.empty();
    const std::string assets = given ? o.game.engine.assetsDir : bm::Paths::AssetsPath();
    const std::string which = given ? "the --assets folder " : "the built-in assets folder ";
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        Fail(which + assets + (fs::exists(assets, ec) ? " is not a folder" : " does not exist"));
        return kExitUsage;
    }
    const std::string scenesDir = bm::Paths::Join(assets, "scenes");
    std::vector<std::string> scenes;
    for (fs::directory_iterator it(scenesDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) scenes.push_back(it->path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    if (scenes.empty()) {
        Fail(which + assets + " holds no scenes (no .json files in " + scenesDir + ")");
        return kExitUsage;
    }
    if (name.find_first_of("/\\") != std::string::npos || !bm::Paths::IsSafeRelative(name)) {
        Fail("--scene takes a scene's name, not a path: \"" + name + "\" (scenes: " + fmt::format("{}", fmt::join(scenes, ", ")) + ")");
        return kExitUsage;
    }
    if (!std::binary_search(scenes.begin(), scenes.end(), name)) {
        Fail("no scene named \"" + name + "\" in " + scenesDir + " (scenes: " + fmt::format("{}", fmt::join(scenes, ", ")) + ")");
        return kExitUsage;
    }
    return std::nullopt;
}

// A file the run writes goes into a folder that exists (none is created for it).
std::optional<int> CheckOutputFile(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    fs::path file(path);
    std::error_code ec;
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        Fail(option + " " + path + ": the folder " + folder.string() + " does not exist");
        return kExitUsage;
    }
    if (fs::is_directory(file, ec)) {
        Fail(option + " " + path + " is a folder");
        return kExitUsage;
    }
    return std::nullopt;
}

// The screenshot is a .png file, the state dump any file, each in a folder that exists; a run
// without drawing is headless and takes no screenshot.
std::optional<int> CheckOutputs(const Options& o) {
    if (o.noRender && !o.headless) {
        Fail("--no-render needs --headless");
        return kExitUsage;
    }
    if (o.noRender && !o.screenshot.empty()) {
        Fail("--no-render draws nothing to take a --screenshot of");
        return kExitUsage;
    }
    if (!o.screenshot.empty()) {
        std::string ext = std::filesystem::path(o.screenshot).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".png") {
            Fail("--screenshot writes PNG files: \"" + o.screenshot + "\" does not end in .png");
            return kExitUsage;
        }
        if (auto exit = CheckOutputFile("--screenshot", o.screenshot)) return exit;
    }
    if (!o.dumpState.empty())
        if (auto exit = CheckOutputFile("--dump-state", o.dumpState)) return exit;
    if (!o.recordInput.empty())
        if (auto exit = CheckOutputFile("--record-input", o.recordInput)) return exit;
    return std::nullopt;
}

// A recorded session starts as it was recorded: its seed, screen size, start scene (or
// Continue) and wall clock, unless the command line says otherwise.
void StartAsRecorded(const bm::ScriptedInput::Session& session, Options& o) {
    if (!o.game.engine.hasSeed) {
        o.game.engine.seed = session.seed;
        o.game.engine.hasSeed = true;
    }
    if (!o.sizeGiven) o.size = {session.width, session.height};
    if (!o.sceneGiven) o.game.startScene = session.scene;
    o.game.continueGame = o.game.continueGame || session.continueGame;
    o.game.engine.replayable = true;
    o.game.engine.clockStartMs = session.clockMs;
    bm::Log::Info("Replaying a recorded session: seed {}, screen {}x{}, scene \"{}\"{}", o.game.engine.seed, o.size.width, o.size.height,
                  o.game.startScene, o.game.continueGame ? ", continued" : "");
}

// Loads the input script, if any, takes a recorded session's start from it, and checks that
// a headless run has an end. A recording run follows the frame clock from now.
std::optional<int> PrepareScript(Options& o, CombinedInput& input) {
    if (!o.recordInput.empty()) {
        o.game.engine.replayable = true;
        o.game.engine.clockStartMs = bm::WallClock::SystemNowMs();
    }
    if (!o.inputScript.empty()) {
        auto script = bm::ScriptedInput::Load(o.inputScript);
        if (!script) {
            Fail(script.message());
            return kExitUsage;
        }
        input.scriptLines = script->get();
        if (const auto& session = input.scriptLines->session()) StartAsRecorded(*session, o);
        input.script = std::make_unique<bm::ScriptDriver>(std::move(script).value(), o.inputScript);
        // The layers the artist's pointer ray casts against.
        input.script->raycastLayers = {"Walkable", "Interactable"};
    }
    if (o.headless && !o.frames && !input.script) {
        Fail("a headless run needs --frames N or --input-script FILE");
        return kExitUsage;
    }
    return std::nullopt;
}

// Opens the window (unless headless), whose events join the input, and the renderer.
// Headless runs send their sound to a silent driver.
std::optional<int> OpenDisplay(const Options& o, CombinedInput& input) {
    if (o.headless) {
        bm::AudioSystem::silentDriver = true;
    } else {
        if (auto s = bm::Window::Open({.width = o.size.width, .height = o.size.height}); !s) {
            Fail(s.message());
            return kExitFailed;
        }
        input.window = std::make_unique<bm::WindowInputSource>();
    }
    bm::RendererConfig render;
    render.headless = o.headless;
    render.width = o.size.width;
    render.height = o.size.height;
    render.sdlWindow = bm::Window::NativeHandle();
    render.assetsDir = o.game.engine.assetsDir.empty() ? bm::Paths::AssetsPath() : o.game.engine.assetsDir;
    if (auto s = bm::Renderer::Init(render); !s) {
        Fail(s.message());
        bm::Window::Close();
        return kExitFailed;
    }
    // Without drawing, the renderer still serves the painting passes and the materials.
    if (!o.noRender) bm::Renderer::HookIntoEngine();
    return std::nullopt;
}

// Boots the game; on failure everything opened so far is closed again.
bool StartGame(const Options& o) {
    if (auto s = bm::GameApp::Start(o.game); !s) {
        bm::Log::Error("Start-up failed: {}", s.message());
        bm::GameApp::Stop();
        bm::Window::Close();
        return false;
    }
    return true;
}

// The state dumps a script asked for in the frame just run.
void WriteScriptDumps(bm::ScriptDriver& script, uint64_t frames) {
    for (const std::string& file : script.TakeDumps()) {
        if (bm::Status s = bm::GameStateDump::Write(file, frames); !s) bm::Log::Error("The state dump {} was not written: {}", file, s.message());
        else bm::Log::Info("State dump written to {}", file);
    }
}

struct RunEnd {
    uint64_t frames = 0;
    bool shotRequested = false; // the renderer wrote the screenshot with the last frame
};

// The frame loop: until --frames, the end of a headless script, or a quit. Windowed runs use
// the real frame time and are held to 60 Hz by vsync or, without it, the frame limiter; a
// script's frame times ("dt" lines) replace both.
RunEnd RunFrames(const Options& o, bm::ScriptDriver* script, const bm::ScriptedInput* scriptLines) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bm::FrameLimiter limiter(bm::Renderer::HasVsync() ? 0.0 : 60.0);
    RunEnd end;
    while (!o.frames || end.frames < *o.frames) {
        if (!o.screenshot.empty() && o.frames && end.frames + 1 == *o.frames) {
            bm::Renderer::RequestScreenshot(o.screenshot);
            end.shotRequested = true;
        }
        float dt = o.fixedDt;
        if (!o.headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (scriptLines)
            if (std::optional<float> scripted = scriptLines->FrameTime(end.frames)) dt = *scripted;
        bool goOn = bm::Engine::Step(dt);
        ++end.frames;
        if (script) WriteScriptDumps(*script, end.frames);
        if (!goOn) break;
        if (o.headless && !o.frames && script && script->Finished()) break;
        if (!o.headless) limiter.Wait();
    }
    return end;
}

// The screenshot of a run that ended before a known last frame (a script's end, a quit, the
// window closed): the screen as the last frame left it. A window's back buffer holds nothing
// once presented, so the final state is drawn into it once more.
bm::Status WriteFinalScreenshot(const Options& o, const RunEnd& end) {
    if (end.shotRequested) return bm::Renderer::ScreenshotPending() ? bm::Status::Error("the last frame was not presented") : bm::Renderer::LastScreenshotStatus();
    if (!bm::Renderer::IsHeadless()) bm::Renderer::DrawFrame();
    bm::Status s = bm::Renderer::WriteScreenshot(o.screenshot);
    if (s) bm::Log::Info("Screenshot written to {}", o.screenshot);
    return s;
}

// Writes the screenshot and the state dump, stops the game and closes the window. A script
// whose tap failed, or a recording that was not written, fails the run.
int Shutdown(const Options& o, const RunEnd& end, bool scriptFailed, const bm::Status& recorded) {
    bm::Log::Info("Stopped after {} frames ({:.2f} s game time)", end.frames, bm::Time::time);
    bm::Status shot = o.screenshot.empty() ? bm::Status::Ok() : WriteFinalScreenshot(o, end);
    bm::Status dump = o.dumpState.empty() ? bm::Status::Ok() : bm::GameStateDump::Write(o.dumpState, end.frames);
    if (dump && !o.dumpState.empty()) bm::Log::Info("State dump written to {}", o.dumpState);
    bm::GameApp::Stop();
    bm::Window::Close();
    int exit = scriptFailed ? kExitFailed : 0;
    if (!shot) {
        Fail("the screenshot " + o.screenshot + " was not written: " + shot.message());
        exit = kExitFailed;
    }
    if (!dump) {
        Fail("the state dump " + o.dumpState + " was not written: " + dump.message());
        exit = kExitFailed;
    }
    if (!recorded) {
        Fail(recorded.message());
        exit = kExitFailed;
    }
    return exit;
}

// The game: each step either hands over to the next or ends the program with its exit code.
int RunGame(int argc, char** argv) {
    Options o;
    if (auto exit = ReadCommandLine(argc, argv, o)) return *exit;
    auto input = std::make_unique<CombinedInput>();
    if (auto exit = PrepareScript(o, *input)) return *exit;
    if (auto exit = CheckScene(o)) return *exit;
    if (auto exit = CheckOutputs(o)) return *exit;
    if (auto exit = OpenDisplay(o, *input)) return *exit;
    if (!StartGame(o)) return kExitFailed;
    bm::ScriptDriver* script = input->script.get();
    const bm::ScriptedInput* scriptLines = input->scriptLines;
    bm::InputRecorder* recorder = nullptr;
    if (!o.recordInput.empty()) {
        bm::ScriptedInput::Session session{.seed = bm::Engine::config().seed,
                                           .width = o.size.width,
                                           .height = o.size.height,
                                           .scene = o.game.startScene,
                                           .continueGame = o.game.continueGame,
                                           .clockMs = o.game.engine.clockStartMs};
        auto opened = bm::InputRecorder::Open(o.recordInput, session, std::move(input));
        if (!opened) {
            Fail(opened.message());
            bm::GameApp::Stop();
            bm::Window::Close();
            return kExitFailed;
        }
        recorder = opened->get();
        bm::Input::SetSource(std::move(opened).value());
        bm::Log::Info("Recording the input to {}", o.recordInput);
    } else {
        bm::Input::SetSource(std::move(input));
    }
    RunEnd end = RunFrames(o, script, scriptLines);
    const bm::Status recorded = recorder ? recorder->Finish(end.frames) : bm::Status::Ok();
    return Shutdown(o, end, script && script->failed(), recorded);
}

} // namespace

int main(int argc, char** argv) {
    // Sub-commands (a first argument that is not an option) are dispatched here; every
    // other command line runs the game.
    if (argc > 1 && std::string(argv[1]) == "evaluate") return bm::tools::EvaluateCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "judge") return bm::tools::JudgeCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "translations") return bm::tools::TranslationsCommand(argc - 1, argv + 1);
    return RunGame(argc, argv);
}
