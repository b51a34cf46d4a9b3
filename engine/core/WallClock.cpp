/*
 * Answers time requests from one optional start moment: while it is set, calendar time is that
 * moment plus the unscaled frame time, and while it is empty the system clock is read.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Time.h"

#include <optional>

namespace bm {
namespace {

std::optional<int64_t>& FrameClockStart() {
    static std::optional<int64_t> start;
    return start;
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    const std::optional<int64_t>& start = FrameClockStart();
    if (!start) return std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(Time::unscaledTime));
    // A start of 1000 ms with unscaledTime at 2.5 gives 3.5 seconds after the epoch.
    return TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(*start))) + elapsed;
}

void WallClock::FollowFrames(int64_t startMs) { FrameClockStart() = startMs; }
void WallClock::UseSystemClock() { FrameClockStart().reset(); }

int64_t WallClock::SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace bm
