/*
 * Paces a loop by an absolute deadline that Wait moves on by one period per call, sleeping when
 * the loop is early. A new rate restarts the count.
 */
#include "engine/platform/FrameLimiter.h"

#include <cmath>
#include <thread>
#include <utility>

namespace bm {

FrameLimiter::Clock FrameLimiter::SystemClock() {
    return {[] { return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()); },
            [](Duration d) { std::this_thread::sleep_for(d); }};
}

FrameLimiter::FrameLimiter(double framesPerSecond, Clock clock) : clock_(std::move(clock)) {
    SetTargetFrameRate(framesPerSecond);
}

void FrameLimiter::SetTargetFrameRate(double framesPerSecond) {
    // 60 per second rounds to 16,666,667 ns.
    period_ = framesPerSecond > 0.0 ? Duration(std::llround(1e9 / framesPerSecond)) : Duration(0);
    started_ = false;
}

void FrameLimiter::Wait() {
    if (period_ <= Duration(0)) return;
    Duration now = clock_.now();
    if (!started_) {
        started_ = true;
        deadline_ = now;
    } else if (now < deadline_) {
        clock_.sleepFor(deadline_ - now);
    } else if (now - deadline_ > period_ * MaxLagFrames) {
        // With a 10 ms period, being 45 ms late exceeds the 40 ms limit, so the next deadline is
        // 10 ms from now.
        deadline_ = now;
    }
    deadline_ += period_;
}

} // namespace bm
