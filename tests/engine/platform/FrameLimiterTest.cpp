// FrameLimiter's arithmetic on a simulated clock: average rate, late wake-ups, stalls.

#include "engine/platform/FrameLimiter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace bm {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = FrameLimiter::Duration;

// Simulated time: frames advance it by their work, sleeps by what was asked plus `oversleep`.
struct SimulatedClock {
    Duration now{milliseconds(5000)};
    Duration oversleep{0};
    int sleeps = 0;

    // Both functions capture `this`, so the limiter reads and moves this very object, which must
    // outlive it and stay at its address. A change to `oversleep` after this call still counts at
    // the next sleep.
    FrameLimiter::Clock Clock() {
        return {[this] { return now; },
                [this](Duration d) {
                    ++sleeps;
                    now += d + oversleep;
                }};
    }
};

// Runs `frames` frames whose work takes work(i); returns the time at the end of each Wait.
std::vector<Duration> RunFrames(FrameLimiter& limiter, SimulatedClock& clock, int frames,
                                const std::function<Duration(int)>& work) {
    std::vector<Duration> ends;
    for (int i = 0; i < frames; ++i) {
        // The work comes before Wait, so each recorded end includes any sleep that Wait asked for.
        clock.now += work(i);
        limiter.Wait();
        ends.push_back(clock.now);
    }
    return ends;
}

TEST(FrameLimiterTest, AverageRateStaysAtTheTarget) {
    struct Case {
        const char* name;
        double fps;
        Duration oversleep;
        std::function<Duration(int)> work;
    };
    // Work plus late wake-up stays below the period in each case, so there is always time left to
    // sleep: the uneven frames take 2 to 14 ms, plus 0.3 ms, against about 16.7 ms.
    const Case cases[] = {
        {"quick frames", 60.0, Duration(0), [](int) { return Duration(milliseconds(4)); }},
        {"every sleep wakes 1 ms late", 60.0, Duration(milliseconds(1)), [](int) { return Duration(milliseconds(4)); }},
        {"uneven frames", 60.0, Duration(microseconds(300)), [](int i) { return Duration(milliseconds(2 + (i * 7) % 13)); }},
        {"30 fps", 30.0, Duration(microseconds(500)), [](int) { return Duration(milliseconds(10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedClock clock;
        clock.oversleep = c.oversleep;
        FrameLimiter limiter(c.fps, clock.Clock());
        const int frames = 601;
        std::vector<Duration> ends = RunFrames(limiter, clock, frames, c.work);
        // 600 periods from the first frame's end to the last, give or take the last late wake-up.
        Duration span = ends.back() - ends.front();
        Duration expected = limiter.period() * (frames - 1);
        // Frame 0 sets the schedule without a sleep. Later due times must follow from that
        // schedule and not from the last wake-up: otherwise waking 1 ms late would add up to about
        // 600 ms over 600 periods, where 1 ms is allowed.
        EXPECT_GE(span, expected);
        EXPECT_LE(span, expected + c.oversleep);
        EXPECT_EQ(clock.sleeps, frames - 1);
    }
}

TEST(FrameLimiterTest, FramesSlowerThanTheTargetNeverWait) {
    SimulatedClock clock;
    FrameLimiter limiter(60.0, clock.Clock());
    // 20 ms of work is more than the period of about 16.7 ms, so a frame after the first is
    // already past its due time when it calls Wait.
    RunFrames(limiter, clock, 50, [](int) { return Duration(milliseconds(20)); });
    EXPECT_EQ(clock.sleeps, 0);
}

TEST(FrameLimiterTest, ALongStallIsNotMadeUpWithARushOfFrames) {
    SimulatedClock clock;
    FrameLimiter limiter(60.0, clock.Clock());
    std::vector<Duration> ends =
        RunFrames(limiter, clock, 40, [](int i) { return Duration(milliseconds(i == 10 ? 250 : 3)); });
    // Frame 10 ends about 233 ms late and that debt is dropped: the schedule starts again at its
    // end, so frame 11 comes a full period later. With the debt kept, the 3 ms frames would run on
    // without waits.
    for (size_t i = 11; i < ends.size(); ++i) EXPECT_EQ(ends[i] - ends[i - 1], limiter.period()) << "frame " << i;
}

TEST(FrameLimiterTest, AShortStallIsMadeUpByTheNextFrames) {
    SimulatedClock clock;
    FrameLimiter limiter(50.0, clock.Clock()); // 20 ms
    std::vector<Duration> ends =
        RunFrames(limiter, clock, 10, [](int i) { return Duration(milliseconds(i == 2 ? 65 : 5)); });
    // Frame 2 ends 45 ms late; frames 3 and 4 run without a wait, frame 5 is back on schedule.
    EXPECT_EQ(ends[2] - ends[0], Duration(milliseconds(85)));
    // Counted from the end of frame 0, frames 3, 4 and 5 are due at 60, 80 and 100 ms. They finish
    // their work at 90, 95 and 100 ms, so the debt is gone just as frame 5 ends.
    EXPECT_EQ(ends[3] - ends[2], Duration(milliseconds(5)));
    EXPECT_EQ(ends[4] - ends[2], Duration(milliseconds(10)));
    EXPECT_EQ(ends[5] - ends[0], Duration(milliseconds(100)));
    EXPECT_EQ(ends[9] - ends[0], Duration(milliseconds(180)));
}

TEST(FrameLimiterTest, NoTargetMeansNoWaitAndANewTargetStartsAfresh) {
    SimulatedClock clock;
    FrameLimiter limiter(0.0, clock.Clock());
    RunFrames(limiter, clock, 10, [](int) { return Duration(milliseconds(1)); });
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(limiter.period(), Duration(0));

    limiter.SetTargetFrameRate(100.0);
    EXPECT_EQ(limiter.period(), Duration(milliseconds(10)));
    // The first frame after the change only starts the new schedule, so the 10 ms spacing is
    // measured from its end.
    std::vector<Duration> ends = RunFrames(limiter, clock, 3, [](int) { return Duration(milliseconds(1)); });
    EXPECT_EQ(ends[1] - ends[0], Duration(milliseconds(10)));
    EXPECT_EQ(ends[2] - ends[1], Duration(milliseconds(10)));
}

} // namespace
} // namespace bm
