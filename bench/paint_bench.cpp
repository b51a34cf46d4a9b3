// One painted frame of the basic brush (a segment stamp through "Hidden/PaintShader" plus
// the copy back onto the paint layer), on the easel scene's 448 x 576 canvas and on
// 1024 x 768: full-canvas passes against scissored ones. BM_PaintFrameRatio runs both in
// the same run, in alternating blocks, and reports microseconds per frame and full / scissored.
//
// Arguments: canvas width, canvas height, brush size.

#include "bench/BenchRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/painting/BasicBrushTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace bm {
namespace {

// Drives the basic brush tool on its own, outside the game's scenes. The constructor brings up the
// renderer and the engine and gives the tool a white canvas; each Frame call then moves one step
// along a fixed path and draws one segment. The benchmarks build one bench, call Frame in the
// wanted mode and wait for the GPU inside the timed span. The mode is set on every frame, so both
// kinds can share one tool, canvas and stroke position.
class PaintBench {
public:
    PaintBench(int width, int height, float brushSize) : width_(width), height_(height) {
        bench::EnsureHeadlessRenderer("paint");
        EngineConfig c;
        c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        c.dataDir = (std::filesystem::temp_directory_path() / "brushmonger-bench").string();
        c.configDir = c.dataDir;
        (void)Engine::Init(c);
        tool_ = GameObject::Create("Brush")->AddComponent<BasicBrushTool>();
        tool_->painterShader = Material::Create("Hidden/PaintShader");
        tool_->canvasTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{
            .width = width, .height = height, .depthBits = 24, .filterMode = FilterMode::Point});
        // Clear writes to the active target, so the canvas has to be made active first.
        RenderTexture::SetActive(tool_->canvasTexture.get());
        Graphics::Clear(true, true, Color::White());
        tool_->currentColor = Color(0.1f, 0.35f, 0.9f, 1.0f);
        tool_->currentBrushSize = brushSize;
        // The first Frame goes to (48, 46), so this start makes its segment 10 pixels long like
        // the later ones.
        tool_->previous = {40, 40};
    }
    ~PaintBench() {
        tool_ = nullptr;
        Engine::Shutdown();
        RenderTexture::ClearTemporaryPool();
    }

    // One frame of a stroke zig-zagging over the canvas in 10-pixel steps (multiplier 16).
    void Frame(bool scissored) {
        tool_->scissoredStamps = scissored;
        ++step_;
        // Each axis wraps on its own and keeps a 40-pixel margin: a width of 448 gives x from 40
        // to 400. Both sides must exceed 80, or the modulus is not positive.
        glm::vec2 next(40.0f + static_cast<float>((step_ * 8) % (width_ - 80)), 40.0f + static_cast<float>((step_ * 6) % (height_ - 80)));
        // A wrap would otherwise draw a segment right across the canvas. At step 46 on a width of
        // 448, x falls from 400 to 40; the start is then put 8 and 6 pixels before the new point,
        // so the segment stays 10 pixels long.
        if (glm::distance(next, tool_->previous) > 16.0f) tool_->previous = next - glm::vec2(8, 6);
        tool_->DrawLine(next, 16.0f);
        tool_->previous = next;
    }

private:
    int width_, height_;
    int step_ = 0;
    BasicBrushTool* tool_ = nullptr;
};

void Run(benchmark::State& state, bool scissored) {
    PaintBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    for (auto _ : state) {
        bench.Frame(scissored);
        Graphics::Finish();
    }
}

void BM_PaintFrameFullCanvas(benchmark::State& state) { Run(state, false); }
void BM_PaintFrameScissored(benchmark::State& state) { Run(state, true); }

void BM_PaintFrameRatio(benchmark::State& state) {
    PaintBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    using Clock = std::chrono::steady_clock;
    double full = 0, scissored = 0;
    int64_t frames = 0;
    constexpr int kBlock = 8;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) bench.Frame(false);
        Graphics::Finish();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) bench.Frame(true);
        Graphics::Finish();
        auto t2 = Clock::now();
        full += std::chrono::duration<double, std::micro>(t1 - t0).count();
        scissored += std::chrono::duration<double, std::micro>(t2 - t1).count();
        // Counts the frames of one kind: an iteration draws 16 but adds 8, so either sum divided
        // by this is microseconds per frame.
        frames += kBlock;
    }
    // Without a finished iteration there is nothing to divide by.
    if (frames == 0) return;
    state.counters["full_us"] = full / static_cast<double>(frames);
    state.counters["scissored_us"] = scissored / static_cast<double>(frames);
    state.counters["ratio"] = scissored > 0 ? full / scissored : 0.0;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({448, 576, 7})->Args({448, 576, 41})->Args({1024, 768, 7})->Args({1024, 768, 41})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PaintFrameFullCanvas)->Apply(Sizes);
BENCHMARK(BM_PaintFrameScissored)->Apply(Sizes);
BENCHMARK(BM_PaintFrameRatio)->Apply(Sizes);

} // namespace
} // namespace bm
