// The spray can on the easel's 448 x 576 canvas: one sprayed frame (both passes of
// "Hidden/SprayCanShader", scissored to the brush's box, plus the copy back) against one dot
// of the basic brush of the same size in the same run (BM_SprayFrameRatio: microseconds per
// frame and spray / dot), and the tool's construction, which makes the canvas-sized noise
// texture (once per easel screen).
//
// Argument: brush size.

#include "bench/BenchRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/painting/BasicBrushTool.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/SprayBrushTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace bm {
namespace {

// Sets up one UI object that carries both the spray tool and the basic brush, painting on one
// shared layer, and times frames of each. The bench is built in order: renderer, engine, sized
// rect, cleared layer, then the tools. Both kinds of frame take their point from Next, which also
// moves the game clock, so they advance along one path. The spray is given its position as a
// fraction of the canvas, the dot in pixels.
constexpr int kSprayW = 448, kSprayH = 576;

class SprayBench {
public:
    explicit SprayBench(float brushSize) {
        bench::EnsureHeadlessRenderer("spray");
        EngineConfig c;
        c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        c.dataDir = (std::filesystem::temp_directory_path() / "brushmonger-bench").string();
        c.configDir = c.dataDir;
        (void)Engine::Init(c);
        GameObject* go = CreateUIObject("Canvas Image");
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->pivot = glm::vec2(0.0f);
        // One unit per canvas pixel, in place before the spray tool is constructed.
        rt->SetSize({kSprayW, kSprayH});
        go->AddComponent<CanvasPainter>();
        layer_ = std::make_shared<RenderTexture>(RenderTextureDescriptor{
            .width = kSprayW, .height = kSprayH, .depthBits = 24, .filterMode = FilterMode::Point});
        RenderTexture::SetActive(layer_.get());
        Graphics::Clear(true, true, Color::White());
        spray = go->AddComponent<SprayBrushTool>();
        spray->Construct();
        spray->canvasTexture = layer_;
        spray->OnActivate(nullptr);
        spray->OnColorChange(Color(0.1f, 0.35f, 0.9f, 1.0f));
        spray->OnBrushSizeChange(brushSize);
        brush_ = go->AddComponent<BasicBrushTool>();
        brush_->painterShader = Material::Create("Hidden/PaintShader");
        brush_->canvasTexture = layer_;
        brush_->currentColor = Color(0.8f, 0.2f, 0.1f, 1.0f);
        brush_->currentBrushSize = brushSize;
    }
    ~SprayBench() {
        spray = nullptr;
        brush_ = nullptr;
        // layer_ is still held at this point; as a member it is released after this body, once the
        // engine is shut down and the pool cleared.
        Engine::Shutdown();
        RenderTexture::ClearTemporaryPool();
    }

    glm::vec2 Next() {
        ++step_;
        // The engine is not stepped here, so the clock is moved by hand: 1/60 s per point, the
        // same step that SprayFrame passes as its frame time.
        Time::time = step_ / 60.0;
        // Keeps 60 pixels clear of the edges: the first point is (68, 66), and at step 41 x wraps
        // from 380 back to 60.
        return {60.0f + static_cast<float>((step_ * 8) % (kSprayW - 120)), 60.0f + static_cast<float>((step_ * 6) % (kSprayH - 120))};
    }
    void SprayFrame() {
        glm::vec2 p = Next();
        // Pixels become fractions of the canvas: (68, 66) turns into about (0.152, 0.115).
        spray->Spray({p.x / kSprayW, p.y / kSprayH}, 1.0f / 60.0f);
    }
    void DotFrame() { brush_->DrawDot(Next()); }

    SprayBrushTool* spray = nullptr;

private:
    std::shared_ptr<RenderTexture> layer_;
    BasicBrushTool* brush_ = nullptr;
    int step_ = 0;
};

void BM_SprayFrame(benchmark::State& state) {
    SprayBench bench(static_cast<float>(state.range(0)));
    for (auto _ : state) {
        bench.SprayFrame();
        Graphics::Finish();
    }
}

void BM_SprayFrameRatio(benchmark::State& state) {
    SprayBench bench(static_cast<float>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double spray = 0, dot = 0;
    int64_t frames = 0;
    constexpr int kBlock = 8;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) bench.SprayFrame();
        Graphics::Finish();
        auto t1 = Clock::now();
        // The dots carry on from the point where the sprays stopped, over the layer they have just
        // painted.
        for (int i = 0; i < kBlock; ++i) bench.DotFrame();
        Graphics::Finish();
        auto t2 = Clock::now();
        spray += std::chrono::duration<double, std::micro>(t1 - t0).count();
        dot += std::chrono::duration<double, std::micro>(t2 - t1).count();
        // One count serves both sums, since an iteration makes 8 sprays and 8 dots.
        frames += kBlock;
    }
    if (frames == 0) return;
    state.counters["spray_us"] = spray / static_cast<double>(frames);
    state.counters["dot_us"] = dot / static_cast<double>(frames);
    state.counters["ratio"] = dot > 0 ? spray / dot : 0.0;
}

void BM_SprayConstruct(benchmark::State& state) {
    SprayBench bench(7.0f);
    // The bench's constructor has already run Construct once, so this times repeated calls on the
    // same tool. The loop has no Finish, so it does not itself wait for GPU work that a call
    // leaves queued.
    for (auto _ : state) bench.spray->Construct();
}

BENCHMARK(BM_SprayFrame)->Arg(7)->Arg(41)->Arg(81)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SprayFrameRatio)->Arg(7)->Arg(41)->Arg(81)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SprayConstruct)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bm
