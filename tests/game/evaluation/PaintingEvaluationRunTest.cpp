#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Paths.h"
#include "engine/scene/SceneManager.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/IPlayerSaveState.h"
#include "game/evaluation/PaintingEvaluationRun.h"
#include "tests/game/evaluation/EvalFixtures.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace bm {
namespace {

using evaltest::PaintIndices;
using evaltest::Palette;

// The least a painting needs to host its evaluation run.
class RunTestPainting : public Behaviour {
public:
    PaintingEvaluationRun::Target evaluation;
};

// Counts the save lock and the save requests the way the player does.
class CountingPlayer : public IPlayerSaveState {
public:
    bool IsEndlessMode() const override { return endless; }
    void LockSaving() override { ++lockLevel; }
    void UnlockSaving() override { --lockLevel; }
    void SaveGame() override { ++saves; }

    bool endless = false;
    int lockLevel = 0;
    int saves = 0;
};

ImageSample RedAndGreen() {
    return PaintIndices(64, 48, [](int x, int) { return x < 40 ? ColorIndex::Red : ColorIndex::Green; });
}
ImageSample Untouched() {
    return PaintIndices(64, 48, [](int, int) { return ColorIndex::White; });
}

class PaintingEvaluationRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.booted()) << game.bootError(); }

    RunTestPainting* HangPainting(const char* name) {
        return GameObject::Create(name)->AddComponent<RunTestPainting>();
    }
    RoutineHandle StartRun(RunTestPainting* p, ImageSample canvas) {
        return p->StartRoutine(
            PaintingEvaluationRun::Run(p->evaluation, player, 20.0f, std::move(canvas), StrokeRecorder{}, Palette()));
    }
    // Frames run faster than the workers: give them real time between frames, 10 s at most.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) {
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    CountingPlayer player; // outlives the game, whose shut-down ends any run still going
    test::TestGame game;
};

TEST_F(PaintingEvaluationRunTest, TwoRunsStartedInOneFrameBothFinish) {
    RunTestPainting* a = HangPainting("Painting A");
    RunTestPainting* b = HangPainting("Painting B");
    StartRun(a, RedAndGreen());
    StartRun(b, Untouched());
    EXPECT_EQ(player.lockLevel, 2);
    ASSERT_TRUE(a->evaluation.evaluator);
    EXPECT_FALSE(a->evaluation.finishedEvaluation.load());

    ASSERT_TRUE(StepUntil([&] { return a->evaluation.finishedEvaluation.load() && b->evaluation.finishedEvaluation.load(); }));
    EXPECT_EQ(player.lockLevel, 0);
    EXPECT_EQ(player.saves, 2);

    const PaintingScore& sa = a->evaluation.evaluator->evaluationScore();
    const PaintingScore& sb = b->evaluation.evaluator->evaluationScore();
    EXPECT_TRUE(sa.valid);
    EXPECT_TRUE(sb.valid);
    EXPECT_EQ(sa.complementaryColor, 1.0f); // Red above 0.2 with its partner Green above 0.05
    EXPECT_EQ(sb.complementaryColor, 0.0f);
    EXPECT_EQ(sb.colorDominance[0], 1.0f);
    // Each run saw the other's histogram or none; the store holds both, in the data folder.
    EXPECT_EQ(HistogramEvaluator::StoreFilePath(), (game.dataDir() / "phists.data").string());
    EXPECT_EQ(HistogramEvaluator::Load().size(), 2u);
}

TEST_F(PaintingEvaluationRunTest, EndlessRunLeavesTheStoreAlone) {
    player.endless = true;
    RunTestPainting* p = HangPainting("Painting");
    StartRun(p, RedAndGreen());
    ASSERT_TRUE(StepUntil([&] { return p->evaluation.finishedEvaluation.load(); }));
    EXPECT_EQ(p->evaluation.evaluator->evaluationScore().originality, 1.0f);
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() / "phists.data"));
    EXPECT_EQ(player.lockLevel, 0);
}

TEST_F(PaintingEvaluationRunTest, AbandonedRunsLowerTheLockWithoutSaving) {
    // Stopped, host destroyed, scene unloaded: each while the run waits for its worker.
    RunTestPainting* stopped = HangPainting("Stopped");
    RoutineHandle handle = StartRun(stopped, RedAndGreen());
    RunTestPainting* destroyed = HangPainting("Destroyed");
    StartRun(destroyed, Untouched());
    EXPECT_EQ(player.lockLevel, 2);

    handle.Stop();
    EXPECT_EQ(player.lockLevel, 1);
    EXPECT_FALSE(stopped->evaluation.finishedEvaluation.load());
    Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_EQ(player.lockLevel, 0);

    Scene* gallery = SceneManager::CreateScene("gallery");
    SceneManager::SetActiveScene(gallery);
    StartRun(HangPainting("Unloaded"), RedAndGreen());
    EXPECT_EQ(player.lockLevel, 1);
    ASSERT_TRUE(game.LoadScene("boot"));
    game.Step();
    EXPECT_EQ(player.lockLevel, 0);
    EXPECT_EQ(player.saves, 0);
}

} // namespace
} // namespace bm
