#pragma once
// DayCycle: the in-game calendar of an act scene. Turns simulated seconds into an in-game
// date and time (secondsPerDay real seconds per day, starting at 06:00 on sceneStartDate)
// and fires timed callbacks in the fixed step:
//   AddScheduledDailyEvent   every day at a time of day (repeating)
//   AddDelayedEvent          once, hours and minutes from now
//   AddDateEvent             once, at a date-time
// Events due in the same step fire in the order they were added; an event more than a day
// overdue fires again on each following step until it has caught up. A callback may add
// events; they fire no earlier than the next step. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/progression/DateTime.h"
#include "game/progression/DayCycleEvent.h"
#include "game/progression/TimeSpan.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {

class DayCycle : public Behaviour {
public:
    enum class TimeOfDay { NIGHT = 0, MORNING = 1, MIDDAY = 2, EVENING = 3 };

    static constexpr const char* DefaultStartDate = "2007-06-03";
    static constexpr float DefaultSecondsPerDay = 300.0f;
    // The most one step may move the clock, in real seconds (a hitch does not skip the day).
    static constexpr float MaxStepSeconds = 1.0f;

    // --- editor fields -----------------------------------------------------------------------
    float secondsPerDay = DefaultSecondsPerDay;
    std::string sceneStartDate = DefaultStartDate; // "yyyy-MM-dd"
    bool paused = false;                           // the clock stands still and nothing fires

    // --- state -------------------------------------------------------------------------------
    // Seconds on the in-game clock since sceneStartDateTime, in the unit of secondsPerDay.
    // Kept in double so that long sessions of small steps do not drift.
    double currentTime = 0.0;
    DateTime sceneStartDateTime;
    bool initialized = false;
    std::vector<std::shared_ptr<DayCycleEvent>> dailyEvents; // pending, in the order added

    // The day cycle of the current act (set when it starts); null when there is none.
    static DayCycle* instance();

    // --- clock -------------------------------------------------------------------------------
    // sceneStartDateTime plus currentTime as fractional minutes (computed in single precision).
    DateTime currentDateTime() const;
    DateTime today() const { return currentDateTime().Date(); }
    float dayLengthInSeconds() const { return secondsPerDay; }
    TimeOfDay timeOfDay() const { return timeOfDay_; }

    // --- events (each runs Initialize first if it has not run) ------------------------------
    // Repeating, first at today plus the span's hours and minutes.
    void AddScheduledDailyEvent(DayCycleEvent::Action callback, TimeSpan timeOfDay);
    // Once, at currentDateTime plus the span's hours and minutes (days and seconds ignored).
    void AddDelayedEvent(DayCycleEvent::Action callback, TimeSpan inTime);
    // Once, at `date`.
    void AddDateEvent(DayCycleEvent::Action callback, DateTime date);

    // Starts the clock at 06:00 of sceneStartDate and schedules events added so far. A date
    // that does not parse is logged and DefaultStartDate is used; so is a secondsPerDay that
    // is not positive (DefaultSecondsPerDay).
    void Initialize();
    // One step of the clock: advances by min(stepSeconds, MaxStepSeconds) unless paused, then
    // fires every due event. FixedUpdate calls it with the fixed step length.
    void Tick(float stepSeconds);

    void Start() override;
    void FixedUpdate() override;

    // Initialize, once: the clock's date is known after it (for events at a date).
    void EnsureInitialized();

private:
    static int32_t MinutesOff(const DateTime& scheduled, const DateTime& now);

    TimeOfDay timeOfDay_ = TimeOfDay::NIGHT;
};

} // namespace bm
