/*
 * Scores a finished painting on a worker thread. Create prepares the inputs on the calling thread,
 * Start launches Work, and Work runs Evaluate, publishes the score through finished_ and then
 * calls the completion callback. Until that flag is set, readers get a provisional record marked
 * invalid. The histogram store is shared between evaluations and guarded by histAccess, while the
 * default histograms are read without it and so must be loaded before a worker starts.
 */
#include "game/evaluation/CanvasEvaluator.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/evaluation/HistAccessGuard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bm {

// One permit makes this a mutual exclusion lock. It is not recursive: taking a second guard on the
// same thread while holding one would block forever.
std::counting_semaphore<1> CanvasEvaluator::histAccess{1};

HistAccessGuard::HistAccessGuard() { CanvasEvaluator::histAccess.acquire(); }
// Releasing in the destructor frees the store also when loading or saving throws.
HistAccessGuard::~HistAccessGuard() { CanvasEvaluator::histAccess.release(); }

namespace {

std::vector<HistogramEvaluator> defaultHistograms;
bool defaultsLoaded = false;

// Clamp to 0..1; not-a-number (a velocity of no length over no time) counts as 0.
float Clamp01(float v) {
    // Comparisons with not-a-number are false, so the negated test catches it. Testing v <= 0
    // instead would let it through to the next line, which would return 1.
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

} // namespace

void CanvasEvaluator::LoadDefaultHistograms() {
    defaultHistograms.clear();
    for (const std::string& path : Resources::List("defaultPhists")) {
        auto text = Resources::LoadText(path);
        if (!text) {
            Log::Warning("Skipping default histogram {}: it cannot be read", path);
            continue;
        }
        auto parsed = HistogramEvaluator::CreateFromText(*text);
        if (!parsed) {
            Log::Warning("Skipping default histogram {}: {}", path, parsed.message());
            continue;
        }
        defaultHistograms.push_back(std::move(*parsed));
    }
    // Set even when files were skipped or none were found, so Create does not try again for each
    // painting.
    defaultsLoaded = true;
}

const std::vector<HistogramEvaluator>& CanvasEvaluator::DefaultHistograms() { return defaultHistograms; }

std::shared_ptr<CanvasEvaluator> CanvasEvaluator::StartEvaluation(float timeSpent, bool endlessMode,
                                                                  ImageSample source, StrokeRecorder strokeRecord,
                                                                  std::vector<Color> colorsUsed,
                                                                  CompletionCallback onEvaluationComplete) {
    std::shared_ptr<CanvasEvaluator> e = Create(timeSpent, endlessMode, std::move(source), std::move(strokeRecord),
                                                std::move(colorsUsed), std::move(onEvaluationComplete));
    e->Start();
    return e;
}

std::shared_ptr<CanvasEvaluator> CanvasEvaluator::Create(float timeSpent, bool endlessMode, ImageSample source,
                                                         StrokeRecorder strokeRecord, std::vector<Color> colorsUsed,
                                                         CompletionCallback onEvaluationComplete) {
    if (!defaultsLoaded) LoadDefaultHistograms();

    std::shared_ptr<CanvasEvaluator> e(new CanvasEvaluator());
    e->endlessMode_ = endlessMode;
    if (!endlessMode) {
        HistAccessGuard hold;
        // Workers read the store paths only while holding histAccess.
        HistogramEvaluator::InitPaths();
        // The histogram must be built before the source is moved into the colour evaluator further
        // down. A failure is only logged; the empty histogram_ later gives an originality of 0.
        auto histogram = HistogramEvaluator::Create(source);
        if (histogram)
            e->histogram_ = std::move(*histogram);
        else
            Log::Error("Painting histogram not built, originality will be 0: {}", histogram.message());
    }
    e->colorComplexity_ = ColorEvaluator::Create(std::move(source));
    e->strokeRecord_ = std::move(strokeRecord);
    e->colorsUsed_ = std::move(colorsUsed);
    e->onThreadComplete_ = std::move(onEvaluationComplete);
    // Both records carry the time spent, but only the final one is valid. The final one is marked
    // valid in advance, so it stays so even if the evaluation fails partway.
    e->preEvalScore_.valid = false;
    e->preEvalScore_.timeSpent = timeSpent;
    e->evalScore_.valid = true;
    e->evalScore_.timeSpent = timeSpent;
    return e;
}

void CanvasEvaluator::Start() {
    // A thread stays joinable after its work ends until it is joined, and by then finished() is
    // true. Together the two tests allow a single run, and none for a score restored from storage.
    if (thread_.joinable() || finished()) return;
    thread_ = std::thread([this] { Work(); });
}

std::shared_ptr<CanvasEvaluator> CanvasEvaluator::CreateFromStored(PaintingScore score) {
    std::shared_ptr<CanvasEvaluator> e(new CanvasEvaluator());
    e->evalScore_ = std::move(score);
    // No thread is involved: the score counts as final from the start.
    e->finished_.store(true, std::memory_order_release);
    return e;
}

CanvasEvaluator::~CanvasEvaluator() { Dispose(); }

void CanvasEvaluator::Dispose() {
    // The worker uses this object through a plain pointer, so destruction has to wait for it. A
    // second call finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

// The reference stays tied to the record chosen at the time of the call. One taken before the end
// keeps showing the provisional score, and edits made to that record do not carry over to the
// final one.
const PaintingScore& CanvasEvaluator::evaluationScore() const { return finished() ? evalScore_ : preEvalScore_; }
PaintingScore& CanvasEvaluator::evaluationScore() { return finished() ? evalScore_ : preEvalScore_; }

void CanvasEvaluator::ClearHistograms() {
    // Waits until a worker has finished its load and save, so the store is not cleared between the
    // two.
    HistAccessGuard hold;
    HistogramEvaluator::InitPaths();
    HistogramEvaluator::ClearStore();
}

void CanvasEvaluator::Work() {
    // An exception leaving a thread's function would end the program, hence the handlers here and
    // around the callback.
    try {
        Evaluate();
    } catch (const std::exception& e) {
        Log::Error("Painting evaluation failed: {}", e.what());
    } catch (...) {
        Log::Error("Painting evaluation failed with an unknown error");
    }
    // A failed evaluation still publishes a complete record.
    evalScore_.colorDominance.resize(colorsUsed_.size(), 0.0f);
    // Comes after the last write to evalScore_. With release order, a thread that sees the flag
    // through an acquire load also sees the complete score.
    finished_.store(true, std::memory_order_release);
    try {
        // Runs on the worker thread, so it must not destroy this evaluator or call Dispose, which
        // would make the thread join itself. evaluationScore() already returns the final record
        // here.
        if (onThreadComplete_) onThreadComplete_(evalScore_);
    } catch (const std::exception& e) {
        Log::Error("Painting evaluation callback failed: {}", e.what());
    } catch (...) {
        Log::Error("Painting evaluation callback failed with an unknown error");
    }
}

// The result is the difference to the most similar known painting: differences of 0.6, 0.15 and
// 0.4 give 0.15. Endless mode skips the store and counts as fully original.
float CanvasEvaluator::Originality() const {
    if (endlessMode_) return 1.0f;
    if (!histogram_) return 0.0f;
    std::vector<HistogramEvaluator> stored;
    {
        // Load, append and save happen under one guard; otherwise two evaluations could load the
        // same list and the later save would lose the other's entry. The comparisons need no
        // guard, as they use the local copy.
        HistAccessGuard hold;
        stored = HistogramEvaluator::Load();
        stored.push_back(*histogram_);
        if (Status s = HistogramEvaluator::SaveToFile(stored); !s.ok())
            Log::Warning("Histogram store not saved: {}", s.message());
        // Removes this painting's own histogram again, so it is not compared with itself.
        stored.pop_back();
    }
    // A histogram of another canvas size counts other pixels per chunk: its difference would
    // not lie in 0..1, so it is no candidate.
    const int32_t pixels = histogram_->histogram.pixelsInChunk;
    float smallest = std::numeric_limits<float>::infinity();
    auto consider = [&](const HistogramEvaluator& candidate, const char* kind) {
        // An identical histogram is passed over, not counted as a difference of 0.
        if (candidate.Equals(*histogram_)) return;
        if (const int32_t theirs = candidate.UniformChunkPixels(); theirs != pixels) {
            Log::Warning("Skipping {} histogram {}: its chunks hold {} pixels, this canvas's hold {} (another canvas size)",
                         kind, candidate.histogram.id, theirs < 0 ? std::string("unequal numbers of") : fmt::format("{}", theirs),
                         pixels);
            return;
        }
        smallest = std::min(smallest, histogram_->EvaluateSameness(candidate));
    };
    for (const HistogramEvaluator& h : stored) consider(h, "stored");
    for (const HistogramEvaluator& h : defaultHistograms) consider(h, "default");
    // Infinity means no candidate was left to compare with, which scores 0.
    return std::isinf(smallest) ? 0.0f : smallest;
}

void CanvasEvaluator::Evaluate() {
    evalScore_.originality = Originality();

    const EvaluationResult colors = colorComplexity_.EvaluteColors(colorsUsed_);
    // Scales linearly and caps at 1 once MaxColorIslands is reached.
    evalScore_.colorComplexity = Clamp01(static_cast<float>(colors.colorIslands) / static_cast<float>(MaxColorIslands));
    float total = 0.0f;
    for (int32_t q : colors.colorQuantity) total += static_cast<float>(q);
    evalScore_.colorDominance.assign(colors.colorQuantity.size(), 0.0f);
    // Quantities of 30, 10 and 60 become shares of 0.3, 0.1 and 0.6. With nothing counted the
    // shares stay 0, avoiding a division by zero.
    if (total > 0.0f)
        for (size_t i = 0; i < colors.colorQuantity.size(); ++i)
            evalScore_.colorDominance[i] = static_cast<float>(colors.colorQuantity[i]) / total;

    const StrokeRecorder::StrokeResults strokes = strokeRecord_.CalculateResults();
    // Each stroke measure is divided by the value that counts as full: a median length of 250
    // gives 0.25, a median time of 2 gives 0.5, and 50 strokes or more give 1.
    evalScore_.brushLength = Clamp01(strokes.medianLength / 1000.0f);
    evalScore_.brushTime = Clamp01(strokes.medianTime * 0.25f);
    evalScore_.brushStrokes = Clamp01(static_cast<float>(strokes.nStrokes) / 50.0f);
    evalScore_.brushVelocity = Clamp01(strokes.velocity / 13000.0f);

    // Not clamped, unlike the measures above: a time of 90 gives a base price of 60.
    evalScore_.basePrice = evalScore_.timeSpent / 1.5f;
}

} // namespace bm
