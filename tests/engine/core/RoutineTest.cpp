// Routine waits and lifetimes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace bm::test {
namespace {

// Starts coroutines on a component and checks when each wait resumes and what ends a routine
// early. Host writes its frame callbacks and the progress of its routines into one trace, so their
// relative order shows. A routine runs inside StartRoutine up to its first wait, and Step() then
// resumes it at the point in the frame that the wait names. Stopping it, deactivating or
// destroying its object, or an exception ends it, while disabling the component does not.
class Host : public Behaviour {
public:
    std::vector<std::string> trace;
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }

    Routine Frames() {
        trace.push_back("begin");
        co_await NextFrame{};
        trace.push_back("after frame " + std::to_string(Time::frameCount));
        co_await EndOfFrame{};
        trace.push_back("end of frame " + std::to_string(Time::frameCount));
    }
    Routine Wait(float s) {
        co_await Seconds{s};
        trace.push_back("waited");
    }
    // The routine keeps only the pointer, so the caller's bool has to stay alive until the wait is
    // over.
    Routine WaitUntil(bool* flag) {
        co_await Until{[flag] { return *flag; }};
        trace.push_back("until");
    }
    Routine Child() {
        trace.push_back("child begin");
        co_await NextFrame{};
        trace.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        trace.push_back("parent resumed " + std::to_string(Time::frameCount));
    }
    Routine Forever() {
        // The first tick is counted before any wait, so n frames after the start the count is n +
        // 1.
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // The wait moves the exception out of StartRoutine and into the frame that resumes the
        // routine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    int ticks = 0;
};

} // namespace

BM_REGISTER_COMPONENT(Host, Behaviour) {}

namespace {

using ::testing::ElementsAre;

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
        // Start and the first Update and LateUpdate are over after this step; clearing the trace
        // lets each test begin with an empty one.
        Step(); // Start
        host->trace.clear();
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceThenNextFrameAfterUpdateThenEndOfFrame) {
    uint64_t f = Time::frameCount;
    host->StartRoutine(host->Frames());
    EXPECT_THAT(host->trace, ElementsAre("begin"));
    Step();
    std::string next = "after frame " + std::to_string(f + 1);
    std::string eof = "end of frame " + std::to_string(f + 1);
    // The frame counter already has its new value when the routine resumes, so both entries carry
    // f + 1 and lie in the same frame, on either side of LateUpdate.
    EXPECT_THAT(host->trace, ElementsAre("begin", "Update", next, "LateUpdate", eof));
}

TEST_F(RoutineTest, SecondsUseScaledTimeAndNeverElapseAtScaleZero) {
    host->StartRoutine(host->Wait(0.5f));
    Time::timeScale = 0.0f;
    // These 120 frames must not count towards the wait: afterwards 29 frames (about 0.483 s) are
    // still too few for 0.5 s, and 31 (about 0.517 s) are enough.
    Step(120);
    EXPECT_THAT(host->trace, ::testing::Not(::testing::Contains("waited")));
    Time::timeScale = 1.0f;
    Step(29);
    EXPECT_THAT(host->trace, ::testing::Not(::testing::Contains("waited")));
    Step(2);
    EXPECT_THAT(host->trace, ::testing::Contains("waited"));
}

TEST_F(RoutineTest, UntilResumesOnFirstTrueFrame) {
    bool flag = false;
    host->StartRoutine(host->WaitUntil(&flag));
    Step(3);
    EXPECT_THAT(host->trace, ::testing::Not(::testing::Contains("until")));
    flag = true;
    Step();
    EXPECT_THAT(host->trace, ::testing::Contains("until"));
}

TEST_F(RoutineTest, AwaitingAChildResumesTheMomentItFinishes) {
    uint64_t f = Time::frameCount;
    host->StartRoutine(host->Parent());
    EXPECT_THAT(host->trace, ElementsAre("child begin"));
    Step();
    // The parent goes on in frame f + 1, straight after its child and still before LateUpdate;
    // awaiting a child costs no extra frame.
    EXPECT_THAT(host->trace, ElementsAre("child begin", "Update", "child end", "parent resumed " + std::to_string(f + 1), "LateUpdate"));
}

TEST_F(RoutineTest, KeepsRunningWhileHostDisabledAndStopsOnDeactivation) {
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    Step(3);
    // One tick at the start and one in each of the 3 frames.
    EXPECT_EQ(host->ticks, 4);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Step(3);
    // Reactivating the object does not bring back the routines that deactivation ended, so the
    // count stays at 4.
    EXPECT_EQ(host->ticks, 4);
}

TEST_F(RoutineTest, DiesWithHostObject) {
    auto h = host->StartRoutine(host->Forever());
    Object::Destroy(host->gameObject());
    Step();
    // The handle can still be asked after its host is gone.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    auto a = host->StartRoutine(host->Forever());
    auto b = host->StartRoutine(host->Forever());
    a.Stop();
    Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    auto h = host->StartRoutine(host->Throws());
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    host->gameObject()->SetActive(false);
    auto h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "inactive"));
}

} // namespace
} // namespace bm::test
