#include "game/evaluation/PaintingEvaluationRun.h"

#include "game/evaluation/ComplementaryColors.h"

namespace bm {

namespace {

// Raises the save lock at once and lowers it exactly once: by Release, or when the routine ends.
class SaveLockGuard {
public:
    explicit SaveLockGuard(IPlayerSaveState& player) : player_(&player) { player_->LockSaving(); }
    ~SaveLockGuard() { Release(); }
    SaveLockGuard(const SaveLockGuard&) = delete;
    SaveLockGuard& operator=(const SaveLockGuard&) = delete;
    void Release() {
        if (player_) player_->UnlockSaving();
        player_ = nullptr;
    }

private:
    IPlayerSaveState* player_;
};

// Joins the evaluator's worker when the routine ends, however it ends.
class DisposeGuard {
public:
    explicit DisposeGuard(std::shared_ptr<CanvasEvaluator> evaluator) : evaluator_(std::move(evaluator)) {}
    ~DisposeGuard() { evaluator_->Dispose(); }
    DisposeGuard(const DisposeGuard&) = delete;
    DisposeGuard& operator=(const DisposeGuard&) = delete;

private:
    std::shared_ptr<CanvasEvaluator> evaluator_;
};

} // namespace

Routine PaintingEvaluationRun::Run(Target& target, IPlayerSaveState& player, float timeSpent, ImageSample source,
                                   StrokeRecorder strokeRecord, std::vector<Color> colorsUsed) {
    SaveLockGuard lock(player);
    // Shared with the worker, which may still call back after an abandoned routine is gone.
    auto waiting = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<CanvasEvaluator> evaluator = CanvasEvaluator::StartEvaluation(
        timeSpent, player.IsEndlessMode(), std::move(source), std::move(strokeRecord), std::move(colorsUsed),
        [waiting](const PaintingScore&) { waiting->store(false, std::memory_order_release); });
    target.evaluator = evaluator;
    {
        DisposeGuard dispose(evaluator);
        while (waiting->load(std::memory_order_acquire)) co_await NextFrame{};
    }
    ComplementaryColors::ComplementaryColorEvaluation(evaluator->evaluationScore());
    target.finishedEvaluation.store(true, std::memory_order_release);
    lock.Release();
    player.SaveGame();
}

} // namespace bm
