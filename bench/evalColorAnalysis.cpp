// Colour region analysis on easel-sized canvases (evalbench::Size): the linear fill against the plain
// transcription that resets the whole map after every fill.
//   EvalColors/<canvas>        the fill the game uses
//   EvalColorsLiteral/<canvas> the plain transcription
//   EvalColorsRatio/<canvas>   both in turn; counter ratio = literal time / fast time (medians)

#include "bench/evalCanvases.h"
#include "bench/evalLiteralColorEvaluator.h"
#include "game/evaluation/ColorEvaluator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bm {
namespace {

// Times two implementations of the colour analysis on the same three canvases, each alone and then
// side by side. The benchmark argument 0 to 2 indexes these names, which pick the canvas and label
// the row, so the array and the DenseRange calls have to change together. Canvases are built
// before the timed loops, and the side-by-side run also checks that both results are equal.
const char* const ColorCanvasNames[] = {"flat", "typical", "noisy"};

void EvalColors(benchmark::State& state) {
    const ColorEvaluator evaluator = ColorEvaluator::Create(evalbench::ByName(ColorCanvasNames[state.range(0)]));
    for (auto _ : state) benchmark::DoNotOptimize(evaluator.EvaluteColors(evalbench::Palette()));
    state.SetLabel(ColorCanvasNames[state.range(0)]);
}

void EvalColorsLiteral(benchmark::State& state) {
    const ImageSample sample = evalbench::ByName(ColorCanvasNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(literal::EvaluteColors(sample, evalbench::Palette()));
    state.SetLabel(ColorCanvasNames[state.range(0)]);
}

// Sorts its own copy, so the caller's order is kept. Needs at least one value: five values give
// index 2, the true middle, and four also give index 2, the upper of the two middle ones.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void EvalColorsRatio(benchmark::State& state) {
    const ImageSample sample = evalbench::ByName(ColorCanvasNames[state.range(0)]);
    const ColorEvaluator evaluator = ColorEvaluator::Create(sample);
    std::vector<double> fastMs, literalMs;
    bool same = true;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        const EvaluationResult fast = evaluator.EvaluteColors(evalbench::Palette());
        const auto t1 = Clock::now();
        const EvaluationResult plain = literal::EvaluteColors(sample, evalbench::Palette());
        const auto t2 = Clock::now();
        // Compared after t2 is taken, so the check counts towards neither time. One mismatch keeps
        // the flag false for the rest of the run.
        same = same && fast == plain;
        fastMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        literalMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    if (!same) state.SkipWithError("the two analyses disagree");
    state.counters["fast_ms"] = Median(fastMs);
    state.counters["literal_ms"] = Median(literalMs);
    // Above 1 the literal analysis is the slower one: 40 ms against 10 ms gives 4.
    state.counters["ratio"] = Median(literalMs) / Median(fastMs);
    state.SetLabel(ColorCanvasNames[state.range(0)]);
}

BENCHMARK(EvalColors)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EvalColorsLiteral)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EvalColorsRatio)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace bm
