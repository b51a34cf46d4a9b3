// One frame of the first act at 1280 x 800, headless: the camera at rest on its opening
// view, the artist walking to and fro between two points of the floor. "rendered" draws
// the frame and waits for the GPU to finish it (Graphics::Finish), so the drawing is in the
// time; "simulated" steps the same frame with the renderer not hooked into the engine.

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraController.h"
#include "game/scenes/GameApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bm {
namespace {

constexpr float kActFrameTime = 1.0f / 60.0f;
// Past the opening pan (about eight seconds) and the artist's first ten in-game minutes.
constexpr int kActWarmUpFrames = 660;
// Two spots of the floor, one in the gallery and one in the studio: the walk crosses both.
const glm::vec3 kWalkA{-3.5f, 0.0f, 1.0f};
const glm::vec3 kWalkB{4.5f, 0.0f, -2.5f};

bool StartAct(bool rendered, std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound device needed
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-act";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "config");
    // The scene's materials need the renderer's shaders either way.
    Status r = Renderer::Init({.headless = true, .width = 1280, .height = 800, .assetsDir = BRUSHMONGER_SOURCE_ASSETS});
    if (!r) {
        error = r.message();
        return false;
    }
    if (rendered) Renderer::HookIntoEngine();
    GameOptions o;
    o.engine.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    o.engine.dataDir = (dir / "data").string();
    o.engine.configDir = (dir / "config").string();
    o.engine.seed = 7;
    o.engine.hasSeed = true;
    o.startScene = "Act1.1";
    if (Status s = GameApp::Start(o); !s) {
        error = s.message();
        GameApp::Stop();
        if (!rendered) Renderer::Shutdown();
        return false;
    }
    return true;
}

void StopAct(bool rendered) {
    GameApp::Stop();
    if (!rendered) Renderer::Shutdown();
}

// Sends the artist to the other spot once it is near the one it walks to.
struct ArtistWalk {
    NavMeshAgent* agent = nullptr;
    bool towardsB = true;

    void Keep() {
        if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0.5f)) return;
        agent->SetDestination(towardsB ? kWalkB : kWalkA);
        towardsB = !towardsB;
    }
};

void BM_ActFrame(benchmark::State& state, bool rendered) {
    std::string error;
    if (!StartAct(rendered, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kActWarmUpFrames; ++i) Engine::Step(kActFrameTime);
    GameObject* artist = GameObject::FindWithTag("Player");
    CameraController* cam = CameraController::main();
    if (!artist || !artist->GetComponent<NavMeshAgent>() || !cam || cam->IsGliding()) {
        state.SkipWithError("the act has no walking artist or its camera is not at rest");
        StopAct(rendered);
        return;
    }
    ArtistWalk walk{artist->GetComponent<NavMeshAgent>()};
    walk.Keep();
    Engine::Step(kActFrameTime);
    if (rendered) Graphics::Finish();

    int walking = 0;
    for (auto _ : state) {
        walk.Keep();
        Engine::Step(kActFrameTime);
        if (rendered) Graphics::Finish();
        walking += walk.agent->velocity() != glm::vec3(0.0f);
    }
    state.counters["walkingShare"] = static_cast<double>(walking) / static_cast<double>(state.iterations());
    StopAct(rendered);
}

BENCHMARK_CAPTURE(BM_ActFrame, rendered, true)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_ActFrame, simulated, false)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace bm
