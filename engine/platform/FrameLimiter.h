#pragma once
// FrameLimiter: holds a frame loop to a target rate where nothing else does (no vsync).
//
//   FrameLimiter limiter(60.0);
//   while (running) { RunFrame(); limiter.Wait(); }
//
// Deadlines are absolute: frame k ends at start + k * period, so a sleep that wakes late
// shortens the next frame's wait, and a frame that ran late is made up by the next ones
// running without a wait: the average rate stays at the target. A loop that falls more than
// `MaxLagFrames` periods behind (a load, a stop in a debugger) counts again from that moment
// instead of hurrying through the frames it missed.
//
// The clock is injected, so the arithmetic can be tested without waiting.

#include <chrono>
#include <functional>

namespace bm {

class FrameLimiter {
public:
    using Duration = std::chrono::nanoseconds;
    static constexpr int MaxLagFrames = 4;
    struct Clock {
        std::function<Duration()> now; // monotonic
        std::function<void(Duration)> sleepFor;
    };
    // std::chrono::steady_clock and std::this_thread::sleep_for.
    static Clock SystemClock();

    // `framesPerSecond` <= 0: no limit.
    explicit FrameLimiter(double framesPerSecond, Clock clock = SystemClock());

    void SetTargetFrameRate(double framesPerSecond);
    Duration period() const { return period_; }

    // Ends a frame: waits until its deadline (nothing for the first frame).
    void Wait();

private:
    Clock clock_;
    Duration period_{0};
    Duration deadline_{0};
    bool started_ = false;
};

} // namespace bm
