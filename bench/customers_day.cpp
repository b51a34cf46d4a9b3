// One in-game day of the first act without drawing: 300 s of game time at 60 Hz with two
// paintings on the walls, so the spawner brings customers in (up to six at once) who walk, look,
// grumble and bid. The renderer is initialised (materials, painting passes) but not hooked into
// the frame, as with --no-render. Only the day's frames are timed; start and stop are not.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/scenes/GameApp.h"
#include "game/state/Player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace bm {
namespace {

constexpr float kDayFrameTime = 1.0f / 60.0f;
constexpr int kDayFrames = 300 * 60;

bool StartDay(std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-day";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "config");
    if (Status r = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}); !r) {
        error = r.message();
        return false;
    }
    GameOptions o;
    o.engine.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    o.engine.dataDir = (dir / "data").string();
    o.engine.configDir = (dir / "config").string();
    o.engine.seed = 11;
    o.engine.hasSeed = true;
    o.startScene = "Act1.1";
    if (Status s = GameApp::Start(o); !s) {
        error = s.message();
        GameApp::Stop();
        Renderer::Shutdown();
        return false;
    }
    return true;
}

void StopDay() {
    GameApp::Stop();
    Renderer::Shutdown();
}

// An evaluated painting of two colours in a checker, hung in the slot of that index.
void HangDayPainting(int slotIndex, const std::string& title, Color32 a, Color32 b) {
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto texture = std::make_shared<Texture2D>(64, 80);
    std::vector<Color32> px(64 * 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x) px[static_cast<size_t>(y * 64 + x)] = ((x / 8 + y / 10) % 2) ? a : b;
    texture->SetPixels32(px);
    texture->Apply();
    PaintingScore score;
    score.valid = true;
    score.name = title;
    score.originality = 0.8f;
    score.colorComplexity = 0.5f;
    score.brushLength = 0.3f;
    score.brushTime = 0.4f;
    score.brushVelocity = 0.3f;
    score.timeSpent = 240.0f;
    score.brushStrokes = 0.8f;
    score.basePrice = 160.0f;
    score.colorDominance.assign(25, 0.04f);
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, texture, score);
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(static_cast<size_t>(slotIndex)));
    slot->GetContainer().PutPainting(p);
}

void BM_CustomersDay(benchmark::State& state) {
    int visitors = 0, mostAtOnce = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!StartDay(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Engine::Step(kDayFrameTime);
        HangDayPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
        HangDayPainting(3, "Meadow", {60, 170, 70, 255}, {230, 210, 60, 255});
        std::set<uint64_t> seen;
        state.ResumeTiming();
        for (int i = 0; i < kDayFrames; ++i) {
            Engine::Step(kDayFrameTime);
            if (i % 60 == 0) {
                const auto& present = Player::Instance()->CurrentlyActiveCustomers;
                mostAtOnce = std::max(mostAtOnce, static_cast<int>(present.size()));
                for (const auto& c : present)
                    if (c) seen.insert(c->GetInstanceID());
            }
        }
        state.PauseTiming();
        visitors = static_cast<int>(seen.size());
        StopDay();
        state.ResumeTiming();
    }
    state.counters["visitors"] = visitors;
    state.counters["mostAtOnce"] = mostAtOnce;
    state.counters["usPerFrame"] = benchmark::Counter(static_cast<double>(kDayFrames) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CustomersDay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace bm
