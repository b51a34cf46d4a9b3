#include "engine/core/FrameHooks.h"
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bm::test {
namespace {

using FrameLoopTest = EngineFixture;

// Animators pose what navigation moved, so a module installed first never reorders the two.
TEST_F(FrameLoopTest, PhasesRunInFrameOrderWhateverOrderTheyWereAdded) {
    std::vector<std::string> order;
    FrameHooks::AddHook(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    FrameHooks::AddHook(FramePhase::Animation, [&] { order.push_back("anim"); });
    FrameHooks::AddHook(FramePhase::Render, [&] { order.push_back("render"); });
    FrameHooks::AddHook(FramePhase::Navigation, [&] { order.push_back("nav"); });
    FrameHooks::AddHook(FramePhase::Input, [&] { order.push_back("input"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "nav", "anim", "render", "end"}));
}

TEST_F(FrameLoopTest, RemovedHookStopsAndAThrowingHookDoesNotStopTheOthers) {
    int calls = 0;
    FrameHooks::HookId removed = FrameHooks::AddHook(FramePhase::Navigation, [&] { calls += 100; });
    FrameHooks::AddHook(FramePhase::Navigation, [] { throw std::runtime_error("boom"); });
    FrameHooks::AddHook(FramePhase::Navigation, [&] { ++calls; });
    FrameHooks::RemoveHook(removed);
    Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log_.Contains("Engine hook threw: boom"));
}

// A phase runs the hooks it had when it began: one added meanwhile waits for the next frame,
// one removed meanwhile still runs this once; a hook may run another phase inside its own.
TEST_F(FrameLoopTest, HooksChangedWhileAPhaseRunsTakeEffectFromTheNextFrame) {
    std::vector<std::string> order;
    FrameHooks::HookId later = 0;
    bool changed = false;
    FrameHooks::AddHook(FramePhase::Navigation, [&] {
        order.push_back("first");
        if (changed) return;
        changed = true;
        FrameHooks::RemoveHook(later);
        FrameHooks::AddHook(FramePhase::Navigation, [&] { order.push_back("added"); });
        FrameHooks::Run(FramePhase::Input);
    });
    later = FrameHooks::AddHook(FramePhase::Navigation, [&] { order.push_back("removed"); });
    FrameHooks::AddHook(FramePhase::Input, [&] { order.push_back("input"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "first", "input", "removed"}));
    order.clear();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "first", "added"}));
}

} // namespace
} // namespace bm::test
