#pragma once
// PaintingEvaluationRun: the routine a painting runs to get its score.
//
//   StartRoutine(PaintingEvaluationRun::Run(evaluation, timeSpent, *sourcePaint, std::move(strokes), palette));
//
// In order: raise the player's save lock; start the evaluator (kept in target.evaluator);
// wait, one check per frame, until its worker has called back; dispose it; run the
// complementary-colour step on its score; set target.finishedEvaluation (release); lower
// the save lock and ask the player to save. finishedEvaluation is set exactly once, and
// the evaluator then holds the final score.
//
// With fixedHandOff (a recorded or replayed session) the frame after the start waits for
// the worker instead of checking it, so the score always lands on that frame, whatever the
// threads' timing.
//
// The lock and the evaluator are held by scoped guards in the routine: if the routine is
// stopped or its host destroyed while it waits (a painting trashed, a scene unloaded), the
// worker is joined and the lock lowered all the same (no save is asked for and the target
// is not touched then), so saving and scene changes never wait forever.

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/painting/StrokeRecorder.h"

#include <atomic>
#include <memory>
#include <vector>

namespace bm {

class PaintingEvaluationRun {
public:
    // Set by GameApp::Start from EngineConfig::replayable; main thread.
    static inline bool fixedHandOff = false;

    // The painting's fields the run fills.
    struct Target {
        std::shared_ptr<CanvasEvaluator> evaluator;
        std::atomic<bool> finishedEvaluation{false};
    };

    // `target` must outlive the routine (the painting hosts it). `source` is read only
    // while the routine starts, before its first wait. `colorsUsed` is in ColorIndex order,
    // white first. The endless-mode flag, the save lock and the save come from Player.
    static Routine Run(Target& target, float timeSpent, const Texture2D& source, StrokeRecorder strokeRecord,
                       std::vector<Color> colorsUsed);
};

} // namespace bm
