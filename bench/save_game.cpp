// Saved-game costs on the main thread: encoding and decoding a full record, and a whole
// crash-safe write (backup link, flushed temporary file, rename) and read.

#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace bm {
namespace {

// A late-game record: 12 paintings on the walls, 10 sold ones, a canvas with 400 strokes;
// every picture a 256 KiB PNG.
SaveData LateGameSave() {
    // The fixed seed gives the same record on every run, so timings can be compared. One generator
    // runs on through all the pictures, so each gets its own stretch of bytes.
    std::mt19937 rng(7);
    auto png = [&] {
        // Random bytes barely compress, so the record keeps its full weight: 23 pictures of 262144
        // bytes, 5.75 MiB in all.
        std::vector<uint8_t> bytes(size_t{256} << 10);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        return bytes;
    };
    PaintingScore score;
    score.valid = true;
    score.name = "Harbour at dusk";
    // 25 equal shares of 0.04 add up to 1.
    score.colorDominance.assign(25, 0.04f);

    SaveData d = SaveData::Fresh(300);
    d.CanContinue = true;
    d.fame.assign(9, 0.5f);
    d.sceneName = "Act3.2";
    // The empty stroke record is put in here so that the loop below has one to append to.
    d.easelPainting = {png(), 1024, 768, SerializedStrokeRecord{}, true};
    for (int i = 0; i < 400; ++i) d.easelPainting.strokeRecord->strokes.push_back({1.5f, float(i), 120.0f});
    for (int i = 0; i < 12; ++i) d.scenePaintings.push_back({png(), 1024, 768, true, i, score});
    for (int i = 0; i < 10; ++i) {
        SerializedHistoricalPainting h;
        h.bytes = png();
        h.width = 1024;
        h.height = 768;
        h.score = score;
        d.historicalPaintings.push_back(h);
    }
    return d;
}

void BM_SaveEncode(benchmark::State& state) {
    const SaveData data = LateGameSave();
    size_t bytes = 0;
    // The size of the last encoding, times the iteration count, gives the throughput; the record
    // does not change between iterations.
    for (auto _ : state) bytes = SaveCodec::Encode(data)->size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMillisecond);

void BM_SaveDecode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SaveCodec::Encode(LateGameSave()).value();
    // Handing the result to DoNotOptimize keeps the compiler from dropping the decode as unused.
    for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::Decode(bytes).ok());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMillisecond);

void BM_SaveFileWriteAndRead(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "brushmonger-bench-save";
    SaveFile file((folder / "savedata.sav").string());
    const SaveData data = LateGameSave();
    for (auto _ : state) {
        // After the first write, each later one meets the file left by the iteration before, and
        // the read that follows is part of the same timing.
        if (!file.Write(data).ok()) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(file.Read().source);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFileWriteAndRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bm
