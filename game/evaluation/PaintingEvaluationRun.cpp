#include "game/evaluation/PaintingEvaluationRun.h"

#include "game/evaluation/ComplementaryColors.h"
#include "game/evaluation/ImageSample.h"
#include "game/state/Player.h"

namespace bm {

namespace {

// Raises the player's save lock at once and lowers it exactly once: by Release, or when
// the routine ends. The player is looked up each time, as it may be gone at shut-down.
class SaveLockGuard {
public:
    SaveLockGuard() {
        if (Player* player = Player::Instance()) {
            player->LockSaving();
            held_ = true;
        } else {
            Log::Warning("No player: painting evaluated without the save lock");
        }
    }
    ~SaveLockGuard() { Release(); }
    SaveLockGuard(const SaveLockGuard&) = delete;
    SaveLockGuard& operator=(const SaveLockGuard&) = delete;
    void Release() {
        if (!held_) return;
        held_ = false;
        if (Player* player = Player::Instance()) player->UnlockSaving();
    }

private:
    bool held_ = false;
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

Routine PaintingEvaluationRun::Run(Target& target, float timeSpent, const Texture2D& source, StrokeRecorder strokeRecord,
                                   std::vector<Color> colorsUsed) {
    SaveLockGuard lock;
    const Player* player = Player::Instance();
    const bool endless = player && player->IsEndlessMode;
    // Shared with the worker, which may still call back after an abandoned routine is gone.
    auto waiting = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<CanvasEvaluator> evaluator = CanvasEvaluator::StartEvaluation(
        timeSpent, endless, ImageSample::FromTexture(source), std::move(strokeRecord), std::move(colorsUsed),
        [waiting](const PaintingScore&) { waiting->store(false, std::memory_order_release); });
    target.evaluator = evaluator;
    {
        DisposeGuard dispose(evaluator);
        if (fixedHandOff) {
            co_await NextFrame{};
            evaluator->Dispose();
        }
        while (waiting->load(std::memory_order_acquire)) co_await NextFrame{};
    }
    ComplementaryColors::ComplementaryColorEvaluation(evaluator->evaluationScore());
    target.finishedEvaluation.store(true, std::memory_order_release);
    lock.Release();
    if (Player* p = Player::Instance()) p->SaveGame();
}

} // namespace bm
