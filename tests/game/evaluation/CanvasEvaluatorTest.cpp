/*
 * Runs whole painting evaluations against temporary asset and data folders and checks the score,
 * the stored histograms and the log. An evaluation gets a canvas, strokes, palette and callback; a
 * worker measures them, compares the canvas histogram with the stored and default ones, appends it
 * to the store and publishes the score. Dispose waits for that worker, so the tests call it before
 * they read results. Paths, default histograms and the histAccess permit are global state, which
 * the tests put back after use.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/BinaryWriter.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/evaluation/HistAccessGuard.h"
#include "game/evaluation/HistogramWriter.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace bm {
namespace {

namespace fs = std::filesystem;
using evaltest::Flat;
using evaltest::Paint;
using evaltest::PaintIndices;
using evaltest::Palette;

// Copies the strokes into shared pointers, the form in which the recorder holds them.
StrokeRecorder Strokes(std::vector<StrokeRecorder::Stroke> strokes) {
    StrokeRecorder r;
    for (const auto& s : strokes) r.strokes.push_back(std::make_shared<StrokeRecorder::Stroke>(s));
    return r;
}

// Goes through Load, so it shows what a later run would read from disk, in store order, and not
// what an evaluator still holds in memory.
std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    for (const auto& h : HistogramEvaluator::Load()) ids.push_back(h.histogram.id);
    return ids;
}

// Gives each test empty asset and data folders, so no histogram from another test or from the real
// game can affect originality.
class CanvasEvaluation : public ::testing::Test {
protected:
    void SetUp() override {
        previousAssets = Paths::AssetsPath();
        previousData = Paths::PersistentDataPath();
        Paths::SetAssetsPath(assets.path());
        Paths::SetPersistentDataPath(data.path());
        // Must follow the path changes: the store location and the default histograms are both
        // worked out from the folders just set.
        HistogramEvaluator::InitPaths();
        CanvasEvaluator::LoadDefaultHistograms();
    }
    // Repeats the set-up with the saved paths. Without the last two calls, later tests would keep
    // a store path and defaults that belong to the temporary folders.
    void TearDown() override {
        Paths::SetAssetsPath(previousAssets);
        Paths::SetPersistentDataPath(previousData);
        HistogramEvaluator::InitPaths();
        CanvasEvaluator::LoadDefaultHistograms();
    }

    // Reloads after writing, because evaluations compare with the list loaded last and not with
    // the files themselves.
    void AddDefault(const std::string& name, const std::string& text) {
        fs::path dir = fs::path(assets.path()) / "resources" / "defaultPhists";
        fs::create_directories(dir);
        std::ofstream(dir / (name + ".json")) << text;
        CanvasEvaluator::LoadDefaultHistograms();
    }

    // Runs one evaluation to the end and returns its score; counts the callbacks.
    PaintingScore Evaluate(const ImageSample& canvas, bool endless = false, StrokeRecorder strokes = {},
                           float timeSpent = 30) {
        auto e = CanvasEvaluator::StartEvaluation(timeSpent, endless, canvas, std::move(strokes), Palette(),
                                                  [this](const PaintingScore& s) {
                                                      ++callbacks;
                                                      EXPECT_TRUE(s.valid);
                                                  });
        // Waits for the worker, so the score is final and the callback has run by the time the
        // test looks at either.
        e->Dispose();
        EXPECT_TRUE(e->finished());
        return e->evaluationScore();
    }

    evaltest::TempFolder assets;
    evaltest::TempFolder data;
    std::string previousAssets;
    std::string previousData;
    // Atomic because the callback can run on the worker thread.
    std::atomic<int> callbacks{0};
};

TEST_F(CanvasEvaluation, UntouchedWhiteCanvas) {
    const PaintingScore s = Evaluate(Flat(64, 48, {1, 1, 1}), false, {}, 45);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.originality, 0.0f); // nothing stored, no defaults
    // One island, the white area, counts as a hundredth.
    EXPECT_EQ(s.colorComplexity, 0.01f);
    // One share per palette colour; index 0 is white and takes the whole canvas.
    std::vector<float> dominance(25, 0.0f);
    dominance[0] = 1.0f;
    EXPECT_EQ(s.colorDominance, dominance);
    EXPECT_EQ(s.brushLength, 0.0f);
    EXPECT_EQ(s.brushTime, 0.0f);
    EXPECT_EQ(s.brushStrokes, 0.0f);
    EXPECT_EQ(s.brushVelocity, 0.0f);
    EXPECT_EQ(s.complementaryColor, 0.0f);
    EXPECT_EQ(s.timeSpent, 45.0f);
    EXPECT_EQ(s.basePrice, 30.0f);
    EXPECT_EQ(s.frameLevel, 0);
    EXPECT_EQ(StoredIds().size(), 1u);
    // The size is fixed: a single record gives the same length as two do in the damaged store
    // test.
    EXPECT_EQ(fs::file_size(HistogramEvaluator::StoreFilePath()), 992004u);
}

TEST_F(CanvasEvaluation, ProvisionalScoreUntilTheWorkerHasPublished) {
    // Create only prepares the evaluation, so the state before the worker runs can be checked
    // without a race. StartEvaluation would have it running already.
    auto e = CanvasEvaluator::Create(12, false, PaintIndices(32, 32, [](int x, int) { return x < 16 ? 8 : 14; }),
                                     Strokes({{2, 0, 300}}), Palette(), [this](const PaintingScore&) { ++callbacks; });
    EXPECT_FALSE(e->finished());
    PaintingScore provisional;
    provisional.timeSpent = 12;
    EXPECT_EQ(e->evaluationScore(), provisional); // valid false, no title, all measures 0, no dominance
    e->Start();
    e->Dispose();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(e->evaluationScore().valid);
    // Columns 0 to 15 of 32 have colour 8, which is half of the canvas. The one stroke counts as
    // 1/50 = 0.02.
    EXPECT_EQ(e->evaluationScore().colorDominance[8], 0.5f);
    EXPECT_EQ(e->evaluationScore().brushStrokes, 0.02f);
}

TEST_F(CanvasEvaluation, EndlessModeNeitherReadsNorWritesTheStore) {
    EXPECT_EQ(Evaluate(Flat(32, 32, {1, 1, 1}), true).originality, 1.0f);
    EXPECT_FALSE(fs::exists(HistogramEvaluator::StoreFilePath()));

    // Puts a black canvas into the store. If endless mode read it, the same canvas would score 0
    // below and not 1.
    Evaluate(Flat(32, 32, {0, 0, 0}));
    auto before = ReadBinaryFile(HistogramEvaluator::StoreFilePath());
    EXPECT_EQ(Evaluate(Flat(32, 32, {0, 0, 0}), true).originality, 1.0f);
    EXPECT_EQ(*ReadBinaryFile(HistogramEvaluator::StoreFilePath()), *before);
}

TEST_F(CanvasEvaluation, OriginalityIsTheSmallestDifferenceToStoredAndDefaultHistograms) {
    AddDefault("black", HistogramEvaluator::Create(Flat(64, 48, {0, 0, 0}))->ToText());
    AddDefault("half", HistogramEvaluator::Create(Paint(64, 48, [](int x, int) { return x < 32 ? Color{0, 0, 0} : Color{1, 1, 1}; }))->ToText());
    ASSERT_EQ(CanvasEvaluator::DefaultHistograms().size(), 2u);

    // White differs from the black default by 1 and from the half black one by 0.5; the smaller
    // difference counts.
    EXPECT_EQ(Evaluate(Flat(64, 48, {1, 1, 1})).originality, 0.5f);
    // The second white canvas matches the first one's stored histogram.
    EXPECT_EQ(Evaluate(Flat(64, 48, {1, 1, 1})).originality, 0.0f);
    EXPECT_EQ(StoredIds().size(), 2u);
    // The defaults are compared but never stored.
    EXPECT_EQ(Evaluate(Flat(64, 48, {0, 0, 0})).originality, 0.0f);
    EXPECT_EQ(StoredIds().size(), 3u);
}

TEST_F(CanvasEvaluation, BadDefaultHistogramsAreSkipped) {
    LogCapture log;
    AddDefault("broken", "{\"id\": \"x\", \"chunks\": []}");
    AddDefault("good", HistogramEvaluator::Create(Flat(16, 16, {0, 0, 0}))->ToText());
    // The broken file costs only itself: the good one is loaded although a bad one sits beside it.
    EXPECT_EQ(CanvasEvaluator::DefaultHistograms().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping default histogram defaultPhists/broken: 0 chunks, expected 256"));
}

TEST_F(CanvasEvaluation, AFullStoreIsComparedButNotExtended) {
    std::vector<HistogramEvaluator> full;
    // 80 records fill the store. Number 40 is red and the others are black, so a red canvas can
    // reach 0 only if the search gets as far as that record.
    for (int i = 0; i < 80; ++i) full.push_back(*HistogramEvaluator::Create(Flat(64, 48, {i == 40 ? 1.0f : 0.0f, 0, 0})));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(full).ok());
    const std::vector<std::string> before = StoredIds();

    EXPECT_EQ(Evaluate(Flat(64, 48, {1, 0, 0})).originality, 0.0f); // matches record 40
    // Same ids in the same order: the new canvas neither pushes out an old record nor is added.
    EXPECT_EQ(StoredIds(), before);
}

TEST_F(CanvasEvaluation, HistogramsOfAnotherCanvasSizeAreSkipped) {
    // 64 x 48 canvases count 12 pixels per chunk; these count 48 and 4. Compared, they
    // would give 2.5 and 0.33: more than 1, and a smaller difference than the real one.
    const HistogramEvaluator big = *HistogramEvaluator::Create(Flat(128, 96, {0, 0, 0}));
    AddDefault("big-black", big.ToText());
    AddDefault("half", HistogramEvaluator::Create(Paint(64, 48, [](int x, int) { return x < 32 ? Color{0, 0, 0} : Color{1, 1, 1}; }))->ToText());
    const HistogramEvaluator small = *HistogramEvaluator::Create(Flat(32, 32, {1, 1, 1}));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(std::vector<HistogramEvaluator>{small}).ok());

    LogCapture log;
    EXPECT_EQ(Evaluate(Flat(64, 48, {1, 1, 1})).originality, 0.5f); // only "half" is comparable
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping default histogram " + big.histogram.id +
                                                    ": its chunks hold 48 pixels, this canvas's hold 12 (another canvas size)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping stored histogram " + small.histogram.id + ": its chunks hold 4 pixels"));
    // The skipped one stays in the store.
    EXPECT_EQ(StoredIds().front(), small.histogram.id);
}

TEST_F(CanvasEvaluation, DamagedStoreRecordsAreDroppedAndTheRestKept) {
    std::vector<HistogramEvaluator> stored;
    // Black, grey and white, so that the damaged middle record has a good neighbour on both sides.
    for (float shade : {0.0f, 0.5f, 1.0f}) stored.push_back(*HistogramEvaluator::Create(Flat(32, 32, {shade, shade, shade})));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(stored).ok());
    std::vector<uint8_t> bytes = *ReadBinaryFile(HistogramEvaluator::StoreFilePath());
    // The offset skips the 4-byte record count and the 12337 bytes of record 0, then goes 41 bytes
    // into record 1. Four 0xFF bytes read as the int32 -1.
    bytes[4 + 12337 + 41] = 0xFF; // record 1 claims -1 pixels in a chunk
    bytes[4 + 12337 + 42] = 0xFF;
    bytes[4 + 12337 + 43] = 0xFF;
    bytes[4 + 12337 + 44] = 0xFF;
    ASSERT_TRUE(WriteFileAtomic(HistogramEvaluator::StoreFilePath(), bytes.data(), bytes.size()).ok());

    LogCapture log;
    EXPECT_EQ(Evaluate(Flat(32, 32, {1, 1, 1})).originality, 0.0f); // the stored white canvas
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "store record 1: -1 pixels in a chunk"));
    const std::vector<std::string> ids = StoredIds();
    // Two survivors and the canvas just evaluated. The old record 2 moves up to place 1, and the
    // file keeps its fixed size.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], stored[0].histogram.id);
    EXPECT_EQ(ids[1], stored[2].histogram.id);
    EXPECT_EQ(fs::file_size(HistogramEvaluator::StoreFilePath()), 992004u);

    // A header that cannot be right keeps what it can and the store is replaced.
    BinaryWriter w;
    // The count is followed by nothing but padding, so no usable record exists. Originality is 0,
    // as with an empty store, and afterwards the store holds just the new canvas.
    w.WriteInt32(200);
    w.PadTo(992004);
    ASSERT_TRUE(WriteFileAtomic(HistogramEvaluator::StoreFilePath(), w.data().data(), w.size()).ok());
    EXPECT_EQ(Evaluate(Flat(32, 32, {1, 1, 1})).originality, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "store count 200 is outside 0..80, read as 80"));
    EXPECT_EQ(StoredIds().size(), 1u);
}

TEST_F(CanvasEvaluation, IdsDoNotRepeatAcrossRunsWithTheSameSeed) {
    // Two runs of a game started with the same seed, each painting one canvas.
    Random::InitState(7);
    // The reference draw: if making an id used the seeded stream, the value drawn after the
    // evaluation would differ from it.
    const float firstDraw = Random::Value();
    Random::InitState(7);
    EXPECT_EQ(Evaluate(Flat(64, 48, {1, 1, 1})).originality, 0.0f);
    EXPECT_EQ(Random::Value(), firstDraw) << "ids leave the game's seeded stream alone";
    // Seeding again stands for the second run. Ids taken from this stream would now repeat the
    // first canvas's id.
    Random::InitState(7);
    // The second canvas is compared with the first, not mistaken for it.
    EXPECT_EQ(Evaluate(Paint(64, 48, [](int x, int) { return x < 32 ? Color{0, 0, 0} : Color{1, 1, 1}; })).originality, 0.5f);
    const std::vector<std::string> ids = StoredIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);

    Random::InitState(7);
    std::set<std::string> seen(ids.begin(), ids.end());
    // insert reports false for a value already present, so this covers repeats among the 200 new
    // ids as well as clashes with the two stored ones.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(seen.insert(HistogramEvaluator::Create(Flat(16, 16, {1, 1, 1}))->histogram.id).second);
}

TEST_F(CanvasEvaluation, UnwritableStoreStillCompletes) {
    // A folder where the store file should be: it can be neither read nor replaced.
    fs::create_directories(HistogramEvaluator::StoreFilePath());
    LogCapture log;
    // A failed save costs a warning but not the score: the callback still comes once with a valid
    // result.
    EXPECT_TRUE(Evaluate(Flat(32, 32, {1, 1, 1})).valid);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Histogram store not saved"));
}

TEST_F(CanvasEvaluation, CanvasTheGridCannotCutIsStillScored) {
    LogCapture log;
    // 50 x 30 is 1500 pixels, which 256 equal chunks cannot share out. Without a histogram there
    // is nothing to compare or store, but the colour measures do not need one.
    const PaintingScore s = Evaluate(Flat(50, 30, {1, 1, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Painting histogram not built, originality will be 0"));
    EXPECT_EQ(s.originality, 0.0f);
    EXPECT_EQ(s.colorDominance[0], 1.0f);
    EXPECT_FALSE(fs::exists(HistogramEvaluator::StoreFilePath()));
}

TEST_F(CanvasEvaluation, StrokeMeasures) {
    struct Case {
        const char* name;
        std::vector<StrokeRecorder::Stroke> strokes;
        float length, time, count, velocity;
    };
    // Strokes are given as time, 0, length. In the first case the median length 300 / 1000 = 0.3,
    // the median time 2 / 4 = 0.5 and 3 strokes / 50 = 0.06. The velocity is 900 / 6 = 150,
    // divided by 13000. Each measure is capped at 1: in the second case 23000 / 1 is above 13000.
    const Case cases[] = {
        // Medians take the upper middle element; velocity = total length / total time.
        {"three strokes", {{1, 0, 100}, {3, 0, 500}, {2, 0, 300}}, 0.3f, 0.5f, 0.06f, 900.0f / 6.0f / 13000.0f},
        {"clamped", {{0.5f, 0, 3000}, {0.5f, 0, 20000}}, 1.0f, 0.125f, 0.04f, 1.0f},
        {"long holds", {{9, 0, 10}}, 0.01f, 1.0f, 0.02f, 10.0f / 9.0f / 13000.0f},
        // A tap: no time and no length; the undefined velocity counts as 0.
        {"tap", {{0, 0, 0}}, 0.0f, 0.0f, 0.02f, 0.0f},
    };
    for (const Case& c : cases) {
        // Endless mode keeps the store out of these runs, as only the strokes matter here.
        const PaintingScore s = Evaluate(Flat(16, 16, {1, 1, 1}), true, Strokes(c.strokes));
        EXPECT_FLOAT_EQ(s.brushLength, c.length) << c.name;
        EXPECT_FLOAT_EQ(s.brushTime, c.time) << c.name;
        EXPECT_FLOAT_EQ(s.brushStrokes, c.count) << c.name;
        EXPECT_FLOAT_EQ(s.brushVelocity, c.velocity) << c.name;
    }
    // 60 / 50 would be 1.2, so the count is capped.
    std::vector<StrokeRecorder::Stroke> many(60, StrokeRecorder::Stroke{1, 0, 10});
    EXPECT_EQ(Evaluate(Flat(16, 16, {1, 1, 1}), true, Strokes(many)).brushStrokes, 1.0f);
}

TEST_F(CanvasEvaluation, ColourMeasures) {
    // 30 red islands of 4 x 4 pixels on white, 16 to a row.
    const ImageSample s = PaintIndices(128, 64, [](int x, int y) {
        // Numbers the 8 x 8 cells row by row. Each of the first 30 has red in its upper left
        // quarter, so white surrounds the squares and stays one region.
        const int cell = (x / 8) + 16 * (y / 8);
        return cell < 30 && x % 8 < 4 && y % 8 < 4 ? 8 : 0;
    });
    const PaintingScore score = Evaluate(s);
    EXPECT_FLOAT_EQ(score.colorComplexity, 0.01f); // 4 x 4 red squares are too small; only the white counts
    // 30 squares of 16 pixels make 480 of the 128 x 64 = 8192. Areas too small to be islands still
    // count towards dominance.
    EXPECT_FLOAT_EQ(score.colorDominance[8], 480.0f / 8192.0f);
    EXPECT_FLOAT_EQ(score.colorDominance[0], 1.0f - 480.0f / 8192.0f);

    // 1024 islands of 5 x 5 pixels in four colours (no two touching squares alike, corners
    // included) clamp to full complexity.
    const ImageSample busy = PaintIndices(160, 160, [](int x, int y) {
        static const int colors[4] = {8, 14, 17, 12};
        // Repeats a 2 x 2 tile of colours over 32 x 32 squares. Each square has exactly the 25
        // pixels an island needs, and 100 islands already give the full 1.
        return colors[(x / 5) % 2 + 2 * ((y / 5) % 2)];
    });
    EXPECT_EQ(Evaluate(busy).colorComplexity, 1.0f);
}

TEST_F(CanvasEvaluation, ThrowingCallbackIsLoggedAndReleasesNothing) {
    LogCapture log;
    auto e = CanvasEvaluator::StartEvaluation(1, false, Flat(16, 16, {1, 1, 1}), {}, Palette(),
                                              [](const PaintingScore&) { throw std::runtime_error("listener gone"); });
    // The exception must stay inside the evaluation: it finishes and logs the message, and Dispose
    // does not throw it on.
    e->Dispose();
    EXPECT_TRUE(e->finished());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Painting evaluation callback failed: listener gone"));
    // histAccess is free again.
    ASSERT_TRUE(CanvasEvaluator::histAccess.try_acquire());
    // Hands the permit back at once; kept, it would block the next evaluation that needs the
    // store.
    CanvasEvaluator::histAccess.release();
}

TEST(HistAccessGuard, ReleasesThePermitWhenTheScopeThrows) {
    try {
        HistAccessGuard hold;
        // There is a single permit, so a second attempt fails while the guard holds it.
        EXPECT_FALSE(CanvasEvaluator::histAccess.try_acquire());
        throw std::runtime_error("store failed");
    } catch (const std::runtime_error&) {
    }
    // Unwinding destroys the guard before the catch block is entered, so the permit must be free
    // here.
    ASSERT_TRUE(CanvasEvaluator::histAccess.try_acquire());
    CanvasEvaluator::histAccess.release();
}

TEST(CanvasEvaluatorStored, IsFinishedFromTheStart) {
    PaintingScore stored;
    stored.valid = true;
    stored.name = "Dunes";
    stored.originality = 0.4f;
    stored.colorDominance = std::vector<float>(25, 0.04f);
    auto e = CanvasEvaluator::CreateFromStored(stored);
    EXPECT_TRUE(e->finished());
    EXPECT_EQ(e->evaluationScore(), stored);
    // Start and Dispose must be harmless on a stored score: there is nothing to compute, and the
    // score stays as given.
    e->Start();
    e->Dispose();
    EXPECT_EQ(e->evaluationScore(), stored);
}

} // namespace
} // namespace bm
