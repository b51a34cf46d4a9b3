// One frame of an act at 1280 x 800, headless: the camera at rest on its opening view, the
// artist walking to and fro between the first wall slot and the easel, across gallery and
// studio. "rendered" draws the frame and waits for the GPU to finish it (Graphics::Finish),
// so the drawing is in the time; "simulated" steps the same frame with the renderer not
// hooked into the engine. Every act scene has its pair.

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/InteractableEasel.h"
#include "game/camera/CameraController.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/scenes/GameApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bm {
namespace {

constexpr float kActFrameTime = 1.0f / 60.0f;
// Past the artist's first ten in-game minutes; then on until the opening pan (eight seconds
// in the first act, longer in the bigger rooms) has come to rest, at most half a minute.
constexpr int kActWarmUpFrames = 660;
constexpr int kActMostWarmUpFrames = 1800;

bool StartAct(const char* scene, bool rendered, std::string& error) {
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
    o.startScene = scene;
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
    glm::vec3 a{0.0f}, b{0.0f};
    bool towardsB = true;

    void Keep() {
        if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0.5f)) return;
        agent->SetDestination(towardsB ? b : a);
        towardsB = !towardsB;
    }
};

void BM_ActFrame(benchmark::State& state, const char* scene, bool rendered) {
    std::string error;
    if (!StartAct(scene, rendered, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CameraController* cam = CameraController::main();
    for (int i = 0; i < kActWarmUpFrames || (cam && cam->IsGliding() && i < kActMostWarmUpFrames); ++i) Engine::Step(kActFrameTime);
    GameObject* artist = GameObject::FindWithTag("Player");
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    auto* easel = FindObjectOfType<InteractableEasel>();
    if (!artist || !artist->GetComponent<NavMeshAgent>() || !cam || cam->IsGliding() || !indexer || !indexer->Count() || !easel) {
        state.SkipWithError("the act has no walking artist, wall slot or easel, or its camera is not at rest");
        StopAct(rendered);
        return;
    }
    auto* firstSlot = dynamic_cast<AgentInteractable*>(indexer->Slot(0));
    ArtistWalk walk{artist->GetComponent<NavMeshAgent>(), firstSlot->interactionPoint(), easel->interactionPoint()};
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

const char* const kActScenes[] = {"Act1.1", "Act2.1", "Act2.2", "Act3.1", "Act3.2", "Act3.3", "Act3.4"};

const bool kActFramesRegistered = [] {
    for (const char* scene : kActScenes)
        for (bool rendered : {true, false})
            benchmark::RegisterBenchmark((std::string("BM_ActFrame/") + scene + (rendered ? "/rendered" : "/simulated")).c_str(),
                                         [=](benchmark::State& state) { BM_ActFrame(state, scene, rendered); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(3.0);
    return true;
}();

} // namespace
} // namespace bm
