#pragma once
// PaintingEvaluationRun: the routine a painting runs to get its score.
//
//   StartRoutine(PaintingEvaluationRun::Run(evaluation, player, timeSpent, pixels, strokes, palette));
//
// In order: raise the save lock; start the evaluator (kept in target.evaluator); wait, one
// check per frame, until its worker has called back; dispose it; run the complementary-
// colour step on its score; set target.finishedEvaluation (release); lower the save lock
// and ask for a save. finishedEvaluation is set exactly once, and the evaluator then
// holds the final score.
//
// The lock and the evaluator are held by scoped guards in the routine: if the routine is
// stopped or its host destroyed while it waits, the worker is joined and the lock lowered
// all the same (no save is asked for and the target is not touched then), so saving and
// scene changes never wait forever.

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/evaluation/IPlayerSaveState.h"
#include "game/evaluation/ImageSample.h"
#include "game/painting/StrokeRecorder.h"

#include <atomic>
#include <memory>
#include <vector>

namespace bm {

class PaintingEvaluationRun {
public:
    // The painting's fields the run fills.
    struct Target {
        std::shared_ptr<CanvasEvaluator> evaluator;
        std::atomic<bool> finishedEvaluation{false};
    };

    // `target` and `player` must outlive the routine (the painting hosts it; the player
    // lives for the whole run). `colorsUsed` is in ColorIndex order, white first.
    static Routine Run(Target& target, IPlayerSaveState& player, float timeSpent, ImageSample source,
                       StrokeRecorder strokeRecord, std::vector<Color> colorsUsed);
};

} // namespace bm
