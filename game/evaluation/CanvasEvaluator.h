#pragma once
// CanvasEvaluator: turns a finished canvas into its PaintingScore. Pixel copies are taken
// on the main thread when it starts; the analysis runs on a worker thread of its own.
//
//   auto eval = CanvasEvaluator::StartEvaluation(timeSpent, endless, sample, std::move(strokes),
//                                                palette, [&](const PaintingScore&) { done = true; });
//   ... eval->evaluationScore()   // provisional (valid false) until the worker has published
//   eval->Dispose();              // joins the worker
//
// The worker, in order: originality (the smallest histogram difference to the stored and
// default histograms, with the store rewritten to hold this canvas too; 1 in endless mode,
// where the store is left alone; a stored or default histogram whose chunks count another
// number of pixels than this canvas's, made at another canvas size, is skipped with a
// warning, so originality stays in 0..1), colour regions (complexity and dominance), stroke
// measures, base price. It then sets `finished` (release) and calls the completion
// callback on the worker thread; the callback must only set a flag. The callback is
// called exactly once, also when the store cannot be read or written or the work throws.
// A canvas whose histogram cannot be built (its size, logged as an error) is still scored,
// with originality 0 and the store left alone; an undefined stroke velocity (no length in
// no time) counts as 0.
//
// histAccess (one permit, shared by all evaluators) serialises canvas histogram building
// on the main thread against every store load and save on the workers. The main thread may
// therefore wait briefly in StartEvaluation.

#include "engine/core/Color.h"
#include "game/evaluation/ColorEvaluator.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/ImageSample.h"
#include "game/evaluation/PaintingScore.h"
#include "game/painting/StrokeRecorder.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace bm {

class CanvasEvaluator {
public:
    // Colour islands that give full colour complexity.
    static constexpr int32_t MaxColorIslands = 100;
    // Guards canvas histogram building and the histogram store (see HistAccessGuard).
    static std::counting_semaphore<1> histAccess;

    using CompletionCallback = std::function<void(const PaintingScore&)>;

    // Main thread: Create, then Start. `colorsUsed` is the colour list in ColorIndex order
    // (white first).
    static std::shared_ptr<CanvasEvaluator> StartEvaluation(float timeSpent, bool endlessMode, ImageSample source,
                                                            StrokeRecorder strokeRecord, std::vector<Color> colorsUsed,
                                                            CompletionCallback onEvaluationComplete);
    // Main thread. Loads the default histograms on the first call, builds the canvas
    // histogram (not in endless mode, under histAccess) and the colour sample from `source`,
    // and the provisional score. The worker is not running yet.
    static std::shared_ptr<CanvasEvaluator> Create(float timeSpent, bool endlessMode, ImageSample source,
                                                   StrokeRecorder strokeRecord, std::vector<Color> colorsUsed,
                                                   CompletionCallback onEvaluationComplete);
    // Starts the worker; once only.
    void Start();
    // Finished from the start, holding `score`; no worker. For paintings restored from a save.
    static std::shared_ptr<CanvasEvaluator> CreateFromStored(PaintingScore score);

    ~CanvasEvaluator();
    CanvasEvaluator(const CanvasEvaluator&) = delete;
    CanvasEvaluator& operator=(const CanvasEvaluator&) = delete;

    // Main thread: the evaluated score once finished, else the provisional one. The
    // writable form is for the main thread's own steps after the worker has finished
    // (complementary colour, title, frame level).
    const PaintingScore& evaluationScore() const;
    PaintingScore& evaluationScore();
    // True once the worker has published evalScore (acquire).
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Waits until the worker has ended. Safe to call more than once.
    void Dispose();

    // Empties the histogram store (older folder files and the store's count); main thread,
    // when no evaluation runs. Called when a new story game begins.
    static void ClearHistograms();
    // (Re)reads the default histograms from the resources folder "defaultPhists"; bad ones are
    // skipped with a warning. Main thread, when no evaluation runs. StartEvaluation does
    // this once by itself.
    static void LoadDefaultHistograms();
    static const std::vector<HistogramEvaluator>& DefaultHistograms();

private:
    CanvasEvaluator() = default;
    void Work();
    void Evaluate();
    float Originality() const;

    bool endlessMode_ = false;
    std::optional<HistogramEvaluator> histogram_;
    ColorEvaluator colorComplexity_;
    StrokeRecorder strokeRecord_;
    std::vector<Color> colorsUsed_;
    CompletionCallback onThreadComplete_;
    PaintingScore preEvalScore_;
    PaintingScore evalScore_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace bm
