// Start-up: from the engine's start to the first frame on which a tap on New Game is taken,
// headless at 1280 x 720: the renderer and its shaders, the singletons, the boot scene, the
// main menu scene and the UI canvas, with the curtains opening. Mesa's shader cache is off,
// so every shader compiles as on a first start. Each iteration is one whole start and stop;
// the time is measured by hand, without the stop. Run it pinned to two cores
// (taskset -c 0,1) to compare with the two-core goal.

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/TapTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameApp.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bm {
namespace {

constexpr float kStartFrameTime = 1.0f / 60.0f;
constexpr int kMostFrames = 600;

// The main menu is up, the UI canvas is loaded and a tap on New Game would reach the button.
bool NewGameTakesATap() {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->name() == "main" && UISystem::instance() && !SceneTransitioner::loadRoutine().IsRunning() &&
           TapTarget::Resolve("3DMainMenu/Buttons/New Game", 0).ok();
}

void BM_StartUpToNewGame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-startup";
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "config");
        const auto start = std::chrono::steady_clock::now();
        Status r = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS});
        if (!r) {
            state.SkipWithError(r.message().c_str());
            return;
        }
        Renderer::HookIntoEngine();
        GameOptions o;
        o.engine.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        o.engine.dataDir = (dir / "data").string();
        o.engine.configDir = (dir / "config").string();
        o.engine.seed = 7;
        o.engine.hasSeed = true;
        if (Status s = GameApp::Start(o); !s) {
            state.SkipWithError(s.message().c_str());
            GameApp::Stop();
            return;
        }
        frames = 0;
        while (!NewGameTakesATap() && frames < kMostFrames) {
            Engine::Step(kStartFrameTime);
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const bool ready = frames < kMostFrames;
        GameApp::Stop();
        if (!ready) {
            state.SkipWithError("New Game never took a tap");
            return;
        }
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_StartUpToNewGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace bm
