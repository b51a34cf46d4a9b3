// The main camera's image effects at 1280 x 800: one render of the first act's camera at rest
// on its opening view, waited for on the GPU (Graphics::Finish), with a set of effects on.
// "none" draws straight to the screen; every other figure less "none" is what that set costs.
// For the software renderer's figures run it on two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bench/brushmonger_bench --benchmark_filter=PostEffects

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/FrustumJitter.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEffects.h"
#include "game/scenes/GameApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <iterator>
#include <vector>
#include <filesystem>
#include <string>

namespace bm {
namespace {

enum PostSet : int { PostNone = 0, PostBloom = 1, PostAO = 2, PostJitter = 4, PostCurves = 8, PostEnhance = 16 };
constexpr int kPostDefault = PostCurves | PostEnhance;

bool StartPostAct(std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-post";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "config");
    if (Status r = Renderer::Init({.headless = true, .width = 1280, .height = 800, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}); !r) {
        error = r.message();
        return false;
    }
    Renderer::HookIntoEngine();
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
        return false;
    }
    for (int i = 0; i < 3; ++i) Engine::Step(1.0f / 60.0f);
    // Onto the opening view at once: a glide at speed factor 0 jumps to its goal.
    if (CameraController* c = CameraController::main())
        c->PanTowards(c->startPosition, c->startRotation, CameraController::RotationBlendMode::BlendFromToOnly, 0.0f);
    Engine::Step(1.0f / 60.0f);
    return true;
}

// CPU time of the whole process (the renderer's threads included), in milliseconds: what a
// render costs in work, which the load of other programs on the same cores inflates less than
// the time it takes.
double PostProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct PostTiming {
    double wall, cpu; // ms
};

template <typename T> void SwitchPostEffect(const GameObject* go, bool on) {
    if (auto* e = go->GetComponent<T>()) e->SetEnabled(on);
}

struct PostSetCase {
    const char* name;
    int set;
};
constexpr PostSetCase kPostSets[] = {
    {"none", PostNone},
    {"default", kPostDefault},
    {"curves", PostCurves},
    {"contrast", PostEnhance},
    {"default_bloom", kPostDefault | PostBloom},
    {"default_ao", kPostDefault | PostAO},
    {"default_jitter", kPostDefault | PostJitter},
    {"all", kPostDefault | PostBloom | PostAO | PostJitter},
};
constexpr int kPostSetCount = static_cast<int>(std::size(kPostSets));
static_assert(kPostSets[0].set == PostNone && kPostSets[1].set == kPostDefault, "defaultOverNone reads sets 0 and 1");

// Each iteration renders the camera once with every set in turn, so that the load of a shared
// machine falls on all sets alike; the counters are each set's median milliseconds,
// "plainCopy" that of one point-sampled 1280 x 800 copy onto the screen (the least any
// full-screen pass costs), "defaultOverNone" the median of each iteration's default less its
// none (what the default set adds, steadier than the difference of two medians), and
// "noneCpu", "defaultOverNoneCpu" the same in CPU time of the process.
void BM_PostEffects(benchmark::State& state) {
    std::string error;
    if (!StartPostAct(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CameraController* controller = CameraController::main();
    Camera* camera = controller ? controller->GetComponent<Camera>() : nullptr;
    if (!camera || !controller->GetComponent<CameraEffects>()) {
        state.SkipWithError("the act's main camera has no effects");
        GameApp::Stop();
        return;
    }
    const GameObject* go = camera->gameObject();
    auto renderWith = [&](int set) {
        SwitchPostEffect<Bloom>(go, set & PostBloom);
        SwitchPostEffect<AmbientOcclusion>(go, set & PostAO);
        SwitchPostEffect<FrustumJitter>(go, set & PostJitter);
        SwitchPostEffect<ColorCurves>(go, set & PostCurves);
        SwitchPostEffect<ContrastEnhance>(go, set & PostEnhance);
        Graphics::Finish();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = PostProcessCpuMs();
        camera->Render();
        Graphics::Finish();
        return PostTiming{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                          PostProcessCpuMs() - cpuStart};
    };
    RenderTexture picture(1280, 800, 0);
    picture.SetFilterMode(FilterMode::Point);
    Graphics::Blit(nullptr, &picture);
    auto copy = [&] {
        Graphics::Finish();
        auto start = std::chrono::steady_clock::now();
        Graphics::Blit(&picture, nullptr);
        Graphics::Finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (const PostSetCase& c : kPostSets) renderWith(c.set); // shaders compiled, targets pooled
    std::vector<double> times[kPostSetCount + 1];
    std::vector<double> cpu[2]; // none, default
    for (auto _ : state) {
        for (int i = 0; i < kPostSetCount; ++i) {
            PostTiming t = renderWith(kPostSets[i].set);
            times[i].push_back(t.wall);
            if (i < 2) cpu[i].push_back(t.cpu);
        }
        times[kPostSetCount].push_back(copy());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    for (int i = 0; i < kPostSetCount; ++i) state.counters[kPostSets[i].name] = median(times[i]);
    auto medianDifference = [&](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> d(a.size());
        for (size_t k = 0; k < d.size(); ++k) d[k] = a[k] - b[k];
        return median(d);
    };
    state.counters["defaultOverNone"] = medianDifference(times[1], times[0]);
    state.counters["defaultOverNoneCpu"] = medianDifference(cpu[1], cpu[0]);
    state.counters["noneCpu"] = median(cpu[0]);
    state.counters["plainCopy"] = median(times[kPostSetCount]);
    GameApp::Stop();
}
BENCHMARK(BM_PostEffects)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
} // namespace bm
