// A full painting evaluation of an easel-sized canvas (evalbench::Size) against a full store (80 histograms)
// and the shipped default histograms: histogram and sample on the calling thread, then
// the worker (store load and rewrite, comparisons, colour analysis, stroke measures).
// Run pinned to one core (taskset -c N) for the single-core figure; main_ms is the part
// on the calling thread. The median over the repetitions is the figure to read.

#include "bench/evalCanvases.h"
#include "engine/data/Paths.h"
#include "game/evaluation/CanvasEvaluator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace bm {
namespace {

const char* const FullEvalCanvasNames[] = {"flat", "typical", "noisy"};

// A data folder holding a full store, removed at exit.
class FullStore {
public:
    FullStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bm-evalbench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        Paths::SetPersistentDataPath(folder_);
        evalbench::Size(); // the source tree's assets
        HistogramEvaluator::InitPaths();
        CanvasEvaluator::LoadDefaultHistograms();
        std::vector<HistogramEvaluator> stored;
        for (int i = 0; i < 80; ++i) {
            ImageSample s = evalbench::Blank();
            const Color c = evalbench::Palette()[static_cast<size_t>(i % 25)];
            for (size_t p = static_cast<size_t>(i) * (s.colors.size() / 80); p < s.colors.size(); p += 3) s.colors[p] = c;
            stored.push_back(*HistogramEvaluator::Create(s));
        }
        if (!HistogramEvaluator::SaveToFile(stored).ok()) std::abort();
    }
    ~FullStore() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

StrokeRecorder SomeStrokes() {
    StrokeRecorder r;
    for (int i = 0; i < 30; ++i)
        r.strokes.push_back(std::make_shared<StrokeRecorder::Stroke>(
            StrokeRecorder::Stroke{0.5f + 0.1f * static_cast<float>(i), 0, 40.0f * static_cast<float>(i)}));
    return r;
}

void EvalFull(benchmark::State& state) {
    static FullStore store;
    const ImageSample canvas = evalbench::ByName(FullEvalCanvasNames[state.range(0)]);
    double mainMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto e = CanvasEvaluator::Create(60, false, canvas, SomeStrokes(), evalbench::Palette(), {});
        mainMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        e->Start();
        e->Dispose();
        benchmark::DoNotOptimize(e->evaluationScore().originality);
    }
    state.counters["main_ms"] = mainMs / static_cast<double>(state.iterations());
    state.SetLabel(FullEvalCanvasNames[state.range(0)]);
}

// The parts: canvas histogram (calling thread), store load and store rewrite (worker).
void EvalHistogramCreate(benchmark::State& state) {
    const ImageSample canvas = evalbench::ByName(FullEvalCanvasNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(HistogramEvaluator::Create(canvas));
    state.SetLabel(FullEvalCanvasNames[state.range(0)]);
}

void EvalStoreLoad(benchmark::State& state) {
    static FullStore store;
    for (auto _ : state) benchmark::DoNotOptimize(HistogramEvaluator::Load());
}

void EvalStoreSave(benchmark::State& state) {
    static FullStore store;
    const std::vector<HistogramEvaluator> stored = HistogramEvaluator::Load();
    for (auto _ : state) benchmark::DoNotOptimize(HistogramEvaluator::SaveToFile(stored));
}

BENCHMARK(EvalHistogramCreate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EvalStoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(EvalStoreSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EvalFull)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(9);

} // namespace
} // namespace bm
