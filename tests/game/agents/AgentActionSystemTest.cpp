/*
 * Checks the order in which AgentActionSystem enters, steps and leaves the states on its stack.
 * PushObjective only puts a state in the queue `addedObjectives`; the late step of a frame moves
 * it to `objectives`, whose last element is the running state. Recording states write their calls
 * to one shared log, which a test compares with the full expected list after a known number of
 * frames. The ready-made states (empty, sequence, coroutine, branching, custom) are then run on
 * top of recorded ones, so that their effect on the neighbours shows in the same log.
 */
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentBranchingState.h"
#include "game/agents/AgentCoroutineState.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentEmptyState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/state/Player.h"
#include "tests/support/TestGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace bm {
namespace {

using Log_ = std::vector<std::string>;

// A state that writes its calls to a shared log; `done*` make a step report done once.
class Rec : public AgentActionSystem::State {
public:
    // The log is kept by reference and must outlive the state.
    Rec(std::string n, Log_& log) : name(std::move(n)), log_(log) {}
    std::string name;
    bool doneInUpdate = false, doneInLate = false;
    bool logSteps = false;

    bool Update(Context&) override {
        if (logSteps) log_.push_back(name + ".update");
        // False means done. The exchange clears the flag as it is read, so a state that is entered
        // again later does not end at once.
        return !std::exchange(doneInUpdate, false);
    }
    bool LateUpdate(Context&) override {
        if (logSteps) log_.push_back(name + ".late");
        return !std::exchange(doneInLate, false);
    }
    void OnEnter(Context&) override { log_.push_back(name + ".enter"); }
    void OnLeave(Context&) override { log_.push_back(name + ".leave"); }

private:
    Log_& log_;
};

class ActionSystem : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_).ok());
        sys = GameObject::Create("Character")->AddComponent<AgentActionSystem>();
        Frame(); // Start
    }
    void TearDown() override { Engine::Shutdown(); }

    static void Frame(int n = 1) {
        // The step is fixed, so frame counts can be read as time: 30 frames are 0.5 s.
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }
    std::shared_ptr<Rec> Make(const std::string& name) { return std::make_shared<Rec>(name, log); }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        // The cast is unchecked, so this may only be called while every state on the stack is a
        // Rec. Tests with other kinds on the stack look at `objectives` directly. Names come out
        // from bottom to top.
        for (auto& s : sys->objectives) out.push_back(static_cast<Rec*>(s.get())->name);
        return out;
    }
    // Pushes and lets the late step carry it out.
    void Seed(std::initializer_list<std::shared_ptr<Rec>> states) {
        // Each state gets a frame of its own, so it is entered before the next one covers it. The
        // calls this causes are dropped from the log at the end, and a test starts with the last
        // state running.
        for (auto& s : states) {
            sys->PushObjective(s);
            Frame();
        }
        log.clear();
    }

    test::TempDir dir_;
    AgentActionSystem* sys = nullptr;
    Log_ log;
};

TEST_F(ActionSystem, StartBuildsTheContextAndAddsTheAnimatorFeed) {
    ASSERT_TRUE(sys->stateContext);
    EXPECT_EQ(sys->stateContext->stateMachine, sys);
    EXPECT_FALSE(sys->stateContext->navAgent); // this character has none
    // Only the system was added by the fixture, so the third component shows that it adds the
    // AgentAnimator by itself.
    EXPECT_EQ(sys->gameObject()->GetComponents<Component>().size(), 3u); // transform, system, AgentAnimator
}

TEST_F(ActionSystem, TwoPushesInOneFrameEnterAndLeaveTheFirst) {
    auto idle = Make("Idle"), a = Make("A"), b = Make("B");
    Seed({idle});
    sys->PushObjective(a);
    sys->PushObjective(b);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Idle"})); // never at once
    // Switched on before the frame in which B is entered, so a step given to B in that same frame
    // would show in the log.
    b->logSteps = true;
    Frame();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Idle", "A", "B"}));
    EXPECT_EQ(log, (Log_{"Idle.leave", "A.enter", "A.leave", "B.enter"})); // B got no step yet
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log_{"B.update", "B.late"}));
}

TEST_F(ActionSystem, DoneInUpdateStillGetsLateUpdateThenTheStateBelowIsEntered) {
    auto below = Make("Below"), x = Make("X");
    Seed({below, x});
    x->logSteps = true;
    // Update reports done, yet LateUpdate still runs before the state is left. The pop request
    // must be cleared with the pop, or it would carry over to Below.
    x->doneInUpdate = true;
    Frame();
    EXPECT_EQ(log, (Log_{"X.update", "X.late", "X.leave", "Below.enter"}));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Below"}));
    EXPECT_FALSE(sys->shouldPopState);
}

TEST_F(ActionSystem, PushFromOnEnterOrOnLeaveRunsInTheSameLateStep) {
    auto idle = Make("Idle"), a = Make("A");
    auto chain = std::make_shared<AgentCustomState>();
    // The push happens inside the late step that is already working through the queue, so the
    // queue has to be read until it is empty, not just up to its length at the start. The custom
    // state writes nothing to the log.
    chain->onEnter = Command{[&](AgentActionSystem::State::Context& c, const std::any&) { c.stateMachine->PushObjective(a); }, {}};
    Seed({idle});
    sys->PushObjective(chain);
    Frame();
    EXPECT_EQ(sys->objectives.size(), 3u);
    EXPECT_EQ(sys->objectives.back(), a);
    EXPECT_EQ(log, (Log_{"Idle.leave", "A.enter"}));
}

TEST_F(ActionSystem, StopAllByTheBookEntersEachLowerStateOnceNotByTheBookCallsNothing) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    Seed({a, b, c});
    sys->StopAllObjectives(true);
    // Each state that is uncovered is entered and then left in its turn, so enters and leaves stay
    // paired. After A there is nothing below to enter.
    EXPECT_EQ(log, (Log_{"C.leave", "B.enter", "B.leave", "A.enter", "A.leave"}));
    EXPECT_TRUE(sys->objectives.empty());
    Seed({a, b, c});
    // Set by hand to show that clearing the stack also drops a pending pop, which would otherwise
    // meet the next state pushed.
    sys->shouldPopState = true;
    sys->StopAllObjectives(false);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sys->objectives.empty());
    EXPECT_FALSE(sys->shouldPopState);
    sys->StopAllObjectives(true); // empty: nothing happens
    sys->StopCurrentObjective(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionSystem, StopCurrentByTheBookOrNot) {
    auto a = Make("A"), b = Make("B");
    Seed({a, b});
    sys->shouldPopState = true;
    sys->StopCurrentObjective(false);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sys->shouldPopState); // keeps its value
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    // Stopping only the current state left the flag as it was, unlike StopAllObjectives, so it is
    // cleared here to let Seed start with no pop pending.
    sys->shouldPopState = false;
    Seed({b});
    sys->StopCurrentObjective(true);
    EXPECT_EQ(log, (Log_{"B.leave", "A.enter"}));
}

TEST_F(ActionSystem, EmptyStateMakesTheStateBelowBeLeftAndEnteredAFrameLater) {
    auto x = Make("X");
    Seed({x});
    // The empty state covers X for one frame and then ends. Later tests use it as the shortest way
    // to interrupt a state and have it entered again.
    sys->PushObjective(std::make_shared<AgentEmptyState>());
    Frame();
    EXPECT_EQ(log, (Log_{"X.leave"}));
    Frame();
    EXPECT_EQ(log, (Log_{"X.leave", "X.enter"}));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"X"}));
}

TEST_F(ActionSystem, SequencesRunTheirMembersInTurn) {
    // Empty: ends at its first late step.
    auto base = Make("Base");
    Seed({base});
    sys->PushObjective(std::make_shared<AgentStateSequence>(std::vector<AgentActionSystem::StatePtr>{}));
    Frame(); // pushed
    Frame(); // its first late step
    EXPECT_EQ(log, (Log_{"Base.leave", "Base.enter"}));
    log.clear();

    auto a = Make("A"), b = Make("B");
    auto seq = std::make_shared<AgentStateSequence>(std::vector<AgentActionSystem::StatePtr>{a, b});
    sys->PushObjective(seq);
    Frame();
    EXPECT_EQ(log, (Log_{"Base.leave", "A.enter"}));
    a->doneInUpdate = true;
    Frame(); // A ends in this frame's late step; B is entered in the same one
    EXPECT_EQ(log, (Log_{"Base.leave", "A.enter", "A.leave", "B.enter"}));
    // The members never go on the stack themselves: the sequence stays the single entry and passes
    // the calls on to its current member.
    EXPECT_EQ(sys->objectives.back(), seq);
    // Interrupted and resumed, the sequence goes on with B.
    sys->PushObjective(std::make_shared<AgentEmptyState>());
    // The first frame pushes the empty state, which leaves B; the second ends it and enters B
    // again. A is not repeated, so the sequence keeps its position while it is covered.
    Frame(2);
    EXPECT_EQ(log, (Log_{"Base.leave", "A.enter", "A.leave", "B.enter", "B.leave", "B.enter"}));
    log.clear();
    b->doneInLate = true;
    Frame(); // the sequence ends in the late step in which B ends
    EXPECT_EQ(log, (Log_{"B.leave", "Base.enter"}));
    EXPECT_EQ(sys->objectives.back(), base);
}

// Counted in frames from the first entry: the interruption comes at 11 and the second run starts
// at 12. The first run's 30 frames are over by 32, the second's at about 42, before the last check
// at 44. A state that took the end of any run as its own would already be gone at 32.
TEST_F(ActionSystem, CoroutineStateReenteredRestartsItsRoutineAndLetsTheFirstRunFinish) {
    auto base = Make("Base");
    Seed({base});
    int started = 0, completed = 0;
    auto co = std::make_shared<AgentCoroutineState>([&](AgentActionSystem::State::Context&) -> Routine {
        ++started;
        co_await Seconds{0.5f};
        ++completed;
    });
    sys->PushObjective(co);
    Frame();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(co->finished);
    Frame(10);
    sys->PushObjective(std::make_shared<AgentEmptyState>()); // interrupts, then re-enters it
    Frame();
    EXPECT_TRUE(co->finished); // left: set on leaving
    Frame();
    EXPECT_EQ(started, 2); // a new run from the beginning
    EXPECT_FALSE(co->finished);
    Frame(20); // the first run ends (0.5 s after it began) but does not end the state
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sys->objectives.back(), co);
    Frame(12); // the second run ends; the state is done at that frame's late step
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(sys->objectives.back(), base);
}

// A routine that counts its runs and ends once `release` is set.
AgentCoroutineState::Factory CountedRun(int& started, bool& release) {
    // Captures live in the lambda object and not in the coroutine's frame, so the factory has to
    // stay alive as long as a run it started. The two referenced variables must outlive both.
    return [&started, &release](AgentActionSystem::State::Context&) -> Routine {
        ++started;
        co_await Until{[&release] { return release; }};
    };
}

TEST_F(ActionSystem, CoroutineStateEnteredWhileInactiveRunsOnceTheObjectIsActiveAgain) {
    auto base = Make("Base"), cover = Make("Cover");
    Seed({base});
    int started = 0;
    bool release = false;
    auto co = std::make_shared<AgentCoroutineState>(CountedRun(started, release));
    sys->PushObjective(co);
    Frame();
    sys->PushObjective(cover);
    Frame();
    ASSERT_EQ(sys->objectives.back(), cover);

    LogCapture cap;
    sys->gameObject()->SetActive(false); // also ends the first run, which was left running
    // The coroutine state is entered here, but no routine can run on an inactive object. It has to
    // put the start off without logging an error, and `started` stays at 1 until the object is
    // active again.
    sys->StopCurrentObjective(true);     // uncovers the coroutine state while inactive
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    Frame(3);
    EXPECT_EQ(started, 1);
    sys->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(started, 2) << "the run starts at the first late step after activation";
    release = true;
    Frame();
    EXPECT_EQ(sys->objectives.back(), base) << "and ends the state when it is over";
}

TEST_F(ActionSystem, CoroutineStateWhoseRunWasStoppedByDeactivationRunsAgain) {
    auto base = Make("Base");
    Seed({base});
    int started = 0;
    bool release = false;
    sys->PushObjective(std::make_shared<AgentCoroutineState>(CountedRun(started, release)));
    Frame();
    ASSERT_EQ(started, 1);
    // Unlike in the test above, the state is on top and is never left. Its run is gone without
    // having finished, so without a new run the state would wait forever.
    sys->gameObject()->SetActive(false);
    release = true; // too late for the stopped run
    Frame(2);
    sys->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(started, 2);
    Frame(); // a wait is never over in the frame that began it
    EXPECT_EQ(sys->objectives.back(), base) << "the new run ended and the state with it";
}

TEST_F(ActionSystem, StopsBeforeTheSystemStartedStillLeaveAndEnter) {
    auto* fresh = GameObject::Create("Newcomer")->AddComponent<AgentActionSystem>();
    // Fills the stack directly, past the queue, and no frame has run, so Start has not built a
    // context yet. The stop has to build it before it can call OnLeave and OnEnter.
    fresh->objectives = {Make("A"), Make("B"), Make("C")};
    fresh->StopCurrentObjective(true);
    EXPECT_EQ(log, (Log_{"C.leave", "B.enter"}));
    fresh->StopAllObjectives(true);
    EXPECT_EQ(log, (Log_{"C.leave", "B.enter", "B.leave", "A.enter", "A.leave"}));
    ASSERT_TRUE(fresh->stateContext);
    const AgentActionSystem::State::Context* before = fresh->stateContext.get();
    Frame(); // Start keeps the context the states were given
    EXPECT_EQ(fresh->stateContext.get(), before);
    EXPECT_EQ(fresh->stateContext->stateMachine, fresh);
}

TEST_F(ActionSystem, DefaultCoroutineWaitsOneFrame) {
    auto base = Make("Base");
    Seed({base});
    sys->PushObjective(std::make_shared<AgentCoroutineState>());
    Frame();
    EXPECT_EQ(sys->objectives.size(), 2u);
    Frame();
    EXPECT_EQ(sys->objectives.size(), 1u);
}

TEST_F(ActionSystem, BranchChoosesOnEveryEntry) {
    auto base = Make("Base"), a = Make("A"), b = Make("B");
    Seed({base});
    std::vector<bool> asked;
    bool pickA = true;
    auto branch = std::make_shared<AgentBranchingState>(a, b, [&](bool arg) {
        asked.push_back(arg);
        return pickA;
    });
    sys->PushObjective(branch);
    Frame();
    EXPECT_EQ(branch->choice, a);
    // Changing the answer while A runs has no effect; the function is asked again only when the
    // branch is entered after the interruption. Leaving the branch leaves the member it had
    // chosen.
    pickA = false;
    sys->PushObjective(std::make_shared<AgentEmptyState>());
    Frame(2);
    EXPECT_EQ(branch->choice, b);
    EXPECT_EQ(asked, (std::vector<bool>{false, false}));
    EXPECT_EQ(log, (Log_{"Base.leave", "A.enter", "A.leave", "B.enter"}));
}

TEST_F(ActionSystem, CustomStateCallsItsCommandsWithTheirValues) {
    auto base = Make("Base");
    Seed({base});
    std::vector<std::string> calls;
    auto custom = std::make_shared<AgentCustomState>();
    // The value has to be a std::string, because any_cast needs the exact type and would throw on
    // a plain literal.
    custom->onEnter = Command{[&](auto&, const std::any& v) { calls.push_back("enter " + std::any_cast<std::string>(v)); }, std::string("hi")};
    custom->onUpdate = CommandB{[&](auto&, const std::any& v) {
                                    calls.push_back("update");
                                    // Done once the list holds four entries: after the first
                                    // update it has 2 (4 > 2, go on), then 3, then 4, and 4 > 4 is
                                    // false. With one frame for the push, that makes the four
                                    // frames below.
                                    return std::any_cast<int>(v) > static_cast<int>(calls.size());
                                },
                                4};
    sys->PushObjective(custom);
    Frame(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter hi", "update", "update", "update"}));
    EXPECT_EQ(sys->objectives.back().get(), base.get());

    // Without commands it never ends: the freeze used during scene changes.
    sys->PushObjective(std::make_shared<AgentCustomState>());
    Frame(30);
    EXPECT_EQ(sys->objectives.size(), 2u);
}

TEST_F(ActionSystem, DisabledSystemFreezesStackAndQueueButNotItsRoutines) {
    auto base = Make("Base");
    Seed({base});
    base->logSteps = true;
    int ticks = 0;
    // The lambda is a temporary that is gone after this statement, so the counter comes in as a
    // parameter, which is copied into the coroutine's frame. A capture would dangle once the
    // routine resumes.
    sys->StartRoutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    }(&ticks));
    sys->PushObjective(Make("Later"));
    sys->SetEnabled(false);
    Frame(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sys->addedObjectives.size(), 1u);
    EXPECT_GE(ticks, 5);
    sys->SetEnabled(true);
    Frame();
    // The first frame after enabling steps Base in full before it handles the waiting push.
    EXPECT_EQ(log, (Log_{"Base.update", "Base.late", "Base.leave", "Later.enter"}));
}

TEST_F(ActionSystem, NullPushIsIgnored) {
    LogCapture cap;
    sys->PushObjective(nullptr);
    Frame();
    EXPECT_TRUE(sys->objectives.empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "ignoring a push of no state"));
}

TEST(ActionSystemRegistry, SystemsAreListedOnThePlayerWhileTheyExist) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    // The booted game may have systems of its own, so the test compares with this count. A new
    // system is listed as soon as it is added, without a step, and is gone after the step that
    // follows Destroy.
    size_t before = player->CurrentActionSystems.size();
    GameObject* go = GameObject::Create("Visitor");
    auto* sys = go->AddComponent<AgentActionSystem>();
    ASSERT_EQ(player->CurrentActionSystems.size(), before + 1);
    EXPECT_EQ(player->CurrentActionSystems.back(), sys);
    Object::Destroy(go);
    game.Step();
    EXPECT_EQ(player->CurrentActionSystems.size(), before);
}

} // namespace
} // namespace bm
