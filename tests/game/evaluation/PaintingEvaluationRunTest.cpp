/*
 * Runs painting evaluations as routines inside a booted test game and checks what they leave
 * behind. A host painting owns the run's target, a fixed canvas supplies the pixels, and game
 * frames alternate with short sleeps until the target's finished flag is set. The tests share the
 * player, whose lock level counts the runs still open, and the histogram store in the game's data
 * folder. A run that finishes, is stopped or loses its host must bring that lock back down.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/PaintingEvaluationRun.h"
#include "game/state/Player.h"
#include "tests/game/evaluation/EvalFixtures.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace bm {
namespace {

using evaltest::Palette;

// The least a painting needs to host its evaluation run.
class RunTestPainting : public Behaviour {
public:
    // The run reports through this target: tests poll its finished flag, and read the scores from
    // its evaluator only once the flag is set.
    PaintingEvaluationRun::Target evaluation;
};

// A CPU-only texture: the evaluation reads pixels, it never draws.
std::unique_ptr<Texture2D> IndexedCanvas(const std::function<int(int x, int y)>& indexAt) {
    auto t = std::make_unique<Texture2D>(64, 48);
    std::vector<Color> pixels;
    // Rows are filled one after another, so pixel (x, y) lands at index y * 64 + x of the 3072
    // entries.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(Palette()[static_cast<size_t>(indexAt(x, y))]);
    t->SetPixels(pixels);
    return t;
}
// The static canvas lives until the program ends, so a run may go on reading it over many frames.
// Red fills 40 of 64 columns (0.625) and Green the other 24 (0.375).
const Texture2D& RedAndGreen() {
    static const auto t = IndexedCanvas([](int x, int) { return x < 40 ? ColorIndex::Red : ColorIndex::Green; });
    return *t;
}
const Texture2D& Untouched() {
    static const auto t = IndexedCanvas([](int, int) { return ColorIndex::White; });
    return *t;
}

class PaintingEvaluationRunTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // player without checking it again.
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
    }

    RunTestPainting* HangPainting(const char* name) { return GameObject::Create(name)->AddComponent<RunTestPainting>(); }
    RoutineHandle StartRun(RunTestPainting* p, const Texture2D& canvas) {
        return p->StartRoutine(PaintingEvaluationRun::Run(p->evaluation, 20.0f, canvas, StrokeRecorder{}, Palette()));
    }
    // Frames run faster than the workers: give them real time between frames, 10 s at most.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no step. It
        // is called again after the loop and must therefore be repeatable.
        for (int i = 0; i < 10000 && !done(); ++i) {
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    test::TestGame game;
    Player* player = nullptr;
};

TEST_F(PaintingEvaluationRunTest, TwoRunsStartedInOneFrameBothFinishAndSave) {
    RunTestPainting* a = HangPainting("Painting A");
    RunTestPainting* b = HangPainting("Painting B");
    StartRun(a, RedAndGreen());
    StartRun(b, Untouched());
    EXPECT_EQ(player->lockLevel, 2);
    ASSERT_TRUE(a->evaluation.evaluator);
    // Starting a run creates its evaluator and raises the lock at once, but the result arrives in
    // a later frame.
    EXPECT_FALSE(a->evaluation.finishedEvaluation.load());

    ASSERT_TRUE(StepUntil([&] { return a->evaluation.finishedEvaluation.load() && b->evaluation.finishedEvaluation.load(); }));
    EXPECT_EQ(player->lockLevel, 0);

    const PaintingScore& sa = a->evaluation.evaluator->evaluationScore();
    const PaintingScore& sb = b->evaluation.evaluator->evaluationScore();
    EXPECT_TRUE(sa.valid);
    EXPECT_TRUE(sb.valid);
    EXPECT_EQ(sa.complementaryColor, 1.0f); // Red above 0.2 with its partner Green above 0.05
    EXPECT_EQ(sb.complementaryColor, 0.0f);
    EXPECT_EQ(sb.colorDominance[0], 1.0f);
    // The store, in the game's data folder, holds both histograms.
    EXPECT_EQ(HistogramEvaluator::StoreFilePath(), (game.dataDir() / "phists.data").string());
    // Two entries show that neither run overwrote the histogram of the other, although they
    // overlapped.
    EXPECT_EQ(HistogramEvaluator::Load().size(), 2u);
    // The player saves once the lock is down.
    ASSERT_TRUE(StepUntil([&] { return !player->lockRoutine.IsRunning(); }));
    EXPECT_TRUE(std::filesystem::exists(Player::SaveFilePath()));
}

TEST_F(PaintingEvaluationRunTest, EndlessRunLeavesTheStoreAlone) {
    // The mode is set before the run starts, so the whole run sees an endless game.
    player->IsEndlessMode = true;
    RunTestPainting* p = HangPainting("Painting");
    StartRun(p, RedAndGreen());
    ASSERT_TRUE(StepUntil([&] { return p->evaluation.finishedEvaluation.load(); }));
    EXPECT_EQ(p->evaluation.evaluator->evaluationScore().originality, 1.0f);
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() / "phists.data"));
    EXPECT_EQ(player->lockLevel, 0);
    player->IsEndlessMode = false;
}

TEST_F(PaintingEvaluationRunTest, AbandonedRunsLowerTheLockWithoutSaving) {
    // Stopped, host destroyed, scene unloaded: each while the run waits for its worker.
    RunTestPainting* stopped = HangPainting("Stopped");
    RoutineHandle handle = StartRun(stopped, RedAndGreen());
    RunTestPainting* destroyed = HangPainting("Destroyed");
    StartRun(destroyed, Untouched());
    EXPECT_EQ(player->lockLevel, 2);

    // Stopping lowers the lock within the call, with no frame in between, and leaves the finished
    // flag unset.
    handle.Stop();
    EXPECT_EQ(player->lockLevel, 1);
    EXPECT_FALSE(stopped->evaluation.finishedEvaluation.load());
    Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_EQ(player->lockLevel, 0);

    Scene* gallery = SceneManager::CreateScene("gallery");
    // The new scene is made active first so that the next painting is created in it and goes away
    // when another scene is loaded.
    SceneManager::SetActiveScene(gallery);
    StartRun(HangPainting("Unloaded"), RedAndGreen());
    EXPECT_EQ(player->lockLevel, 1);
    ASSERT_TRUE(game.LoadScene("inputtest"));
    game.Step();
    EXPECT_EQ(player->lockLevel, 0);
    // An idle lock routine means that no save was set off by the lock reaching zero.
    EXPECT_FALSE(player->lockRoutine.IsRunning());
}

TEST_F(PaintingEvaluationRunTest, NewStoryGameClearsTheStore) {
    RunTestPainting* p = HangPainting("Painting");
    StartRun(p, Untouched());
    ASSERT_TRUE(StepUntil([&] { return p->evaluation.finishedEvaluation.load(); }));
    ASSERT_EQ(HistogramEvaluator::Load().size(), 1u);

    player->IsEndlessMode = true;
    player->Clear();
    EXPECT_EQ(HistogramEvaluator::Load().size(), 1u); // endless games keep it
    player->IsEndlessMode = false;
    player->Clear();
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
    // Clearing leaves a file of this full size on disk, so an empty store is a matter of its
    // content and not of the file's absence.
    EXPECT_EQ(std::filesystem::file_size(HistogramEvaluator::StoreFilePath()), 992004u);
}

} // namespace
} // namespace bm
