#pragma once
// WallClock: the one source of calendar time for game code (balance stamps, exported file
// names). By default it reads the system clock. A recorded or replayed session makes it
// follow the frame clock instead, from a start moment written in the input script, so the
// same frame times give the same readings.
//
//   WallClock::FollowFrames(startMs);   // Now() = start + Time::unscaledTime
//   WallClock::UseSystemClock();        // Now() = std::chrono::system_clock::now()
//
// Main thread only.

#include <chrono>
#include <cstdint>

namespace bm {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // `startMs`: milliseconds since 1970-01-01 UTC at unscaled time 0.
    static void FollowFrames(int64_t startMs);
    static void UseSystemClock();
    // The system clock now, in whole milliseconds since 1970-01-01 UTC.
    static int64_t SystemNowMs();
};

} // namespace bm
