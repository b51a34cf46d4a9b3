#pragma once
// DayCycleEvent: one timed callback of the in-game clock (see DayCycle). A repeating event
// moves one day on after it fires; a one-shot event is removed.

#include "game/progression/DateTime.h"
#include "game/progression/TimeSpan.h"

#include <cstdint>
#include <functional>

namespace bm {

struct DayCycleEvent {
    // Handed to the callback when the event fires.
    struct Context {
        DateTime currentDate;   // the in-game date-time of the step that fired it
        DateTime scheduledDate; // the event's `time`
        int32_t minutesOff = 0; // how many minutes late it fired
    };
    using Action = std::function<void(const Context&)>;

    DayCycleEvent() = default;
    DayCycleEvent(Action action_, TimeSpan timeOfDay_, bool repeating_)
        : timeOfDay(timeOfDay_), action(std::move(action_)), repeating(repeating_) {}

    TimeSpan timeOfDay; // daily events: the time of day they fire at (hours and minutes only)
    Action action;
    DateTime time;      // when it fires next
    bool repeating = false;
};

} // namespace bm
