// Engine core costs: one frame over many behaviours, and building a scene from JSON.

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace bm {
namespace {

// Times the engine core with a behaviour whose Update is a single addition, so nearly all the cost
// is the engine's own. Both benchmarks run between Engine::Init and Engine::Shutdown: one steps
// frames over many of these components, the other loads and unloads a scene from a JSON document
// held in memory. The registration supplies the type and field names that document uses.
class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

} // namespace

BM_REGISTER_COMPONENT(Spinner, Behaviour) { t.Field("angle", &Spinner::angle); }

namespace {

void InitEngine() {
    EngineConfig c;
    c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    c.dataDir = (std::filesystem::temp_directory_path() / "brushmonger-bench").string();
    c.configDir = c.dataDir;
    (void)Engine::Init(c);
}

void BM_FrameStep(benchmark::State& state) {
    InitEngine();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("S")->AddComponent<Spinner>();
    // The first frame of the new components is stepped outside the loop, so its start-up work is
    // not timed.
    Engine::Step(1.0f / 60.0f);
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    // Counts behaviour updates, not frames: 10 iterations over 1000 spinners give 10000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Shutdown();
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000);

void BM_SceneBuild(benchmark::State& state) {
    InitEngine();
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 100; ++i)
        objects.push_back({{"name", "O" + std::to_string(i)},
                           {"components", {{{"type", "Spinner"}, {"angle", i}}}},
                           {"children", {{{"name", "Child"}}}}});
    nlohmann::json doc = {{"objects", objects}};
    for (auto _ : state) {
        Scene* scene = World::CreateScene("bench");
        auto roots = SceneLoader::LoadSceneJson(doc, "bench.json", scene);
        benchmark::DoNotOptimize(roots.ok());
        // Unloading is timed too; without it the scenes would pile up from one iteration to the
        // next.
        World::UnloadScene(scene);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_SceneBuild);

} // namespace
} // namespace bm
