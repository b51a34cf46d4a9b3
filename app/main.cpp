// brushmonger: the game executable. Opens a window (or runs headless with a fixed time
// step), boots the game and runs the frame loop. See --help.

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/data/Paths.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/scenes/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char* kUsage = R"(Usage: brushmonger [options]

  --headless           run without a window, with a fixed time step
  --frames N           stop after N frames
  --fixed-dt S         frame time in seconds for headless runs (default 1/60)
  --data-dir DIR       persistent-data folder (saved game, histograms, exports)
  --config-dir DIR     preferences folder
  --assets DIR         built-in assets folder
  --scene NAME         start scene (a file under assets/scenes/, default "boot")
  --seed N             random seed
  --log FILE           also write the log to FILE
  --input-script FILE  scripted input, JSON Lines, one event per line
  --screenshot FILE    write the last frame as a PNG file (needs --frames N)
  --help               this text
)";

struct Options {
    bm::GameOptions game;
    bool headless = false;
    std::optional<uint64_t> frames;
    float fixedDt = 1.0f / 60.0f;
    std::string logFile;
    std::string inputScript;
    std::string screenshot;
};

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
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
        double num = 0;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, num) || num < 0 || num != static_cast<double>(static_cast<uint64_t>(num)))
                return "--frames needs a whole number";
            o.frames = static_cast<uint64_t>(num);
        } else if (a == "--fixed-dt") {
            if (!value(v) || !ParseNumber(v, num) || num <= 0 || num > 1) return "--fixed-dt needs seconds in (0, 1]";
            o.fixedDt = static_cast<float>(num);
        } else if (a == "--data-dir") {
            if (!value(o.game.engine.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--config-dir") {
            if (!value(o.game.engine.configDir)) return "--config-dir needs a folder";
        } else if (a == "--assets") {
            if (!value(o.game.engine.assetsDir)) return "--assets needs a folder";
        } else if (a == "--scene") {
            if (!value(o.game.startScene)) return "--scene needs a name";
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, num) || num < 0 || num > 4294967295.0 || num != static_cast<double>(static_cast<uint32_t>(num)))
                return "--seed needs a whole number";
            o.game.engine.seed = static_cast<uint32_t>(num);
            o.game.engine.hasSeed = true;
        } else if (a == "--log") {
            if (!value(o.logFile)) return "--log needs a file";
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return "--input-script needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot needs a file";
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

// Script events and window events together, so a scripted windowed run can still be closed.
class CombinedInput : public bm::InputSource {
public:
    std::unique_ptr<bm::InputSource> script;
    std::unique_ptr<bm::InputSource> window;
    void Poll(uint64_t frame, std::vector<bm::InputEvent>& out) override {
        if (window) window->Poll(frame, out);
        if (script) script->Poll(frame, out);
    }
    bool Finished() const override { return script && script->Finished(); }
};

// Exit codes: 0 done, 1 the run failed, 2 the command line is wrong.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Reads the options and opens the log file. An exit code when the program is done already
// (--help, or a mistake on the command line).
std::optional<int> ReadCommandLine(int argc, char** argv, Options& o) {
    bool help = false;
    if (std::string err = Parse(argc, argv, o, help); !err.empty()) {
        std::fprintf(stderr, "brushmonger: %s\n\n%s", err.c_str(), kUsage);
        return kExitUsage;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!o.logFile.empty() && !bm::Log::SetFile(o.logFile)) {
        std::fprintf(stderr, "brushmonger: cannot write the log file %s\n", o.logFile.c_str());
        return kExitUsage;
    }
    o.game.engine.headless = o.headless;
    return std::nullopt;
}

// Loads the input script, if any, and checks that the run has an end where it needs one.
std::optional<int> PrepareScript(const Options& o, CombinedInput& input) {
    if (!o.inputScript.empty()) {
        auto script = bm::ScriptedInput::Load(o.inputScript);
        if (!script) {
            std::fprintf(stderr, "brushmonger: %s\n", script.message().c_str());
            return kExitUsage;
        }
        input.script = std::move(script).value();
    }
    if (o.headless && !o.frames && !input.script) {
        std::fprintf(stderr, "brushmonger: a headless run needs --frames N or --input-script FILE\n");
        return kExitUsage;
    }
    if (!o.screenshot.empty() && (!o.frames || *o.frames == 0)) {
        std::fprintf(stderr, "brushmonger: --screenshot needs --frames N (N at least 1)\n");
        return kExitUsage;
    }
    return std::nullopt;
}

// Opens the window (unless headless), whose events join the input, and the renderer.
std::optional<int> OpenDisplay(const Options& o, CombinedInput& input) {
    if (!o.headless) {
        if (auto s = bm::Window::Open({}); !s) {
            std::fprintf(stderr, "brushmonger: %s\n", s.message().c_str());
            return kExitFailed;
        }
        input.window = std::make_unique<bm::WindowInputSource>();
    }
    bm::RendererConfig render;
    render.headless = o.headless;
    render.sdlWindow = bm::Window::NativeHandle();
    render.assetsDir = o.game.engine.assetsDir.empty() ? bm::Paths::AssetsPath() : o.game.engine.assetsDir;
    if (auto s = bm::Renderer::Init(render); !s) {
        std::fprintf(stderr, "brushmonger: %s\n", s.message().c_str());
        bm::Window::Close();
        return kExitFailed;
    }
    bm::Renderer::HookIntoEngine();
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

// The frame loop: until --frames, the end of a headless script, or a quit. Windowed runs use
// the real frame time and are held to 60 Hz by vsync or, without it, the frame limiter.
// Returns the frames run.
uint64_t RunFrames(const Options& o, bool scripted) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bm::FrameLimiter limiter(bm::Renderer::HasVsync() ? 0.0 : 60.0);
    uint64_t frame = 0;
    while (!o.frames || frame < *o.frames) {
        if (!o.screenshot.empty() && frame + 1 == *o.frames) bm::Renderer::RequestScreenshot(o.screenshot);
        float dt = o.fixedDt;
        if (!o.headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!bm::Engine::Step(dt)) break;
        ++frame;
        if (o.headless && !o.frames && scripted && bm::Input::source()->Finished()) break;
        if (!o.headless) limiter.Wait();
    }
    return frame;
}

// Stops the game and closes the window; fails if the screenshot asked for was not written.
int Shutdown(const Options& o, uint64_t frames) {
    bm::Log::Info("Stopped after {} frames ({:.2f} s game time)", frames, bm::Time::time);
    bool shotFailed = !o.screenshot.empty() && (bm::Renderer::ScreenshotPending() || !bm::Renderer::LastScreenshotStatus().ok());
    bm::GameApp::Stop();
    bm::Window::Close();
    if (shotFailed) {
        std::fprintf(stderr, "brushmonger: the screenshot %s was not written\n", o.screenshot.c_str());
        return kExitFailed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto exit = ReadCommandLine(argc, argv, o)) return *exit;
    auto input = std::make_unique<CombinedInput>();
    if (auto exit = PrepareScript(o, *input)) return *exit;
    if (auto exit = OpenDisplay(o, *input)) return *exit;
    if (!StartGame(o)) return kExitFailed;
    bool scripted = input->script != nullptr;
    bm::Input::SetSource(std::move(input));
    uint64_t frames = RunFrames(o, scripted);
    return Shutdown(o, frames);
}
