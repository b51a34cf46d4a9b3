// Brush stamping on a 1024 x 768 canvas: one shader pass over the whole canvas into a
// temporary target plus a full copy back, against the same pass scissored to the brush's
// bounding box plus a copy back of only that box. BM_BrushStampRatio runs both in turn and
// reports their wall-clock times per stamp (blocks of 8 of each kind) and full / scissored.

#include "bench/BenchRenderer.h"
#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr float kRadius = 20.0f; // a brush-sized disc: 41 x 41 pixels

struct Canvas {
    std::shared_ptr<bm::Material> dot;
    std::unique_ptr<bm::RenderTexture> layer;
    int stamp = 0;

    Canvas() {
        bm::bench::EnsureHeadlessRenderer("render");
        dot = bm::Material::Create("Test/Dot");
        dot->SetFloat("_BrushSize", kRadius);
        dot->SetColor("_BrushColor", bm::Color(0.1f, 0.3f, 0.8f, 1.0f));
        layer = std::make_unique<bm::RenderTexture>(kWidth, kHeight, 24);
        bm::RenderTexture::SetActive(layer.get());
        bm::Graphics::Clear(true, true, bm::Color::White());
    }

    // Next point of a stroke crossing the canvas.
    void NextPoint(float& x, float& y) {
        ++stamp;
        x = 40.0f + static_cast<float>((stamp * 7) % (kWidth - 80));
        y = 40.0f + static_cast<float>((stamp * 5) % (kHeight - 80));
        dot->SetVector("_PointA", {x, y, 0, 0});
    }

    void StampFull() {
        float x, y;
        NextPoint(x, y);
        auto tmp = bm::RenderTexture::GetTemporary(kWidth, kHeight, 24);
        bm::Graphics::Blit(layer.get(), tmp.get(), dot.get(), 0);
        bm::Graphics::CopyTexture(tmp.get(), layer.get());
        bm::RenderTexture::ReleaseTemporary(tmp);
    }

    void StampScissored() {
        float x, y;
        NextPoint(x, y);
        int x0 = static_cast<int>(std::floor(x - kRadius)), y0 = static_cast<int>(std::floor(y - kRadius));
        bm::RectInt rect{x0, y0, static_cast<int>(std::ceil(x + kRadius)) - x0, static_cast<int>(std::ceil(y + kRadius)) - y0};
        auto tmp = bm::RenderTexture::GetTemporary(kWidth, kHeight, 24);
        bm::Graphics::Blit(layer.get(), tmp.get(), dot.get(), 0, rect);
        bm::Graphics::CopyTexture(tmp.get(), rect, layer.get(), rect.x, rect.y);
        bm::RenderTexture::ReleaseTemporary(tmp);
    }
};

Canvas& TheCanvas() {
    static Canvas canvas;
    return canvas;
}

void BM_BrushStampFullCanvas(benchmark::State& state) {
    Canvas& c = TheCanvas();
    for (auto _ : state) {
        c.StampFull();
        bm::Graphics::Finish();
    }
}
BENCHMARK(BM_BrushStampFullCanvas)->Unit(benchmark::kMicrosecond);

void BM_BrushStampScissored(benchmark::State& state) {
    Canvas& c = TheCanvas();
    for (auto _ : state) {
        c.StampScissored();
        bm::Graphics::Finish();
    }
}
BENCHMARK(BM_BrushStampScissored)->Unit(benchmark::kMicrosecond);

void BM_BrushStampRatio(benchmark::State& state) {
    Canvas& c = TheCanvas();
    using Clock = std::chrono::steady_clock;
    double full = 0, scissored = 0;
    int64_t rounds = 0;
    constexpr int kBlock = 8; // stamps per block, so one kind's cache state does not bill the other
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) c.StampFull();
        bm::Graphics::Finish();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) c.StampScissored();
        bm::Graphics::Finish();
        auto t2 = Clock::now();
        full += std::chrono::duration<double, std::micro>(t1 - t0).count();
        scissored += std::chrono::duration<double, std::micro>(t2 - t1).count();
        rounds += kBlock;
    }
    if (rounds == 0) return;
    state.counters["full_us"] = full / rounds;
    state.counters["scissored_us"] = scissored / rounds;
    state.counters["ratio"] = scissored > 0 ? full / scissored : 0.0;
}
BENCHMARK(BM_BrushStampRatio)->Unit(benchmark::kMicrosecond);

} // namespace
