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

#include <cstdlib>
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

template <typename T> void SwitchPostEffect(const GameObject* go, bool on) {
    if (auto* e = go->GetComponent<T>()) e->SetEnabled(on);
}

void BM_PostEffects(benchmark::State& state, int set) {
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
    SwitchPostEffect<Bloom>(go, set & PostBloom);
    SwitchPostEffect<AmbientOcclusion>(go, set & PostAO);
    SwitchPostEffect<FrustumJitter>(go, set & PostJitter);
    SwitchPostEffect<ColorCurves>(go, set & PostCurves);
    SwitchPostEffect<ContrastEnhance>(go, set & PostEnhance);
    camera->Render();
    Graphics::Finish();
    for (auto _ : state) {
        camera->Render();
        Graphics::Finish();
    }
    GameApp::Stop();
}

// For scale: one plain copy of a 1280 x 800 target onto the screen, point-sampled (0) or
// bilinear (1): the least any full-screen pass costs.
void BM_PostPlainCopy(benchmark::State& state) {
    std::string error;
    if (!StartPostAct(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderTexture picture(1280, 800, 0);
    picture.SetFilterMode(static_cast<FilterMode>(state.range(0)));
    Graphics::Blit(nullptr, &picture);
    for (auto _ : state) {
        Graphics::Blit(&picture, nullptr);
        Graphics::Finish();
    }
    GameApp::Stop();
}
BENCHMARK(BM_PostPlainCopy)->ArgName("bilinear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#define BM_POST_SET(name, set) \
    BENCHMARK_CAPTURE(BM_PostEffects, name, set)->Unit(benchmark::kMillisecond)->MinTime(2.0)
BM_POST_SET(none, PostNone);
BM_POST_SET(default_curves_and_contrast, kPostDefault);
BM_POST_SET(curves_only, PostCurves);
BM_POST_SET(contrast_only, PostEnhance);
BM_POST_SET(default_and_bloom, kPostDefault | PostBloom);
BM_POST_SET(default_and_ao, kPostDefault | PostAO);
BM_POST_SET(default_and_jitter, kPostDefault | PostJitter);
BM_POST_SET(all, kPostDefault | PostBloom | PostAO | PostJitter);

} // namespace
} // namespace bm
