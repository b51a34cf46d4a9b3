/*
 * Advances an in-game clock by simulated seconds and fires the callbacks whose moment has come.
 * Elapsed seconds pile up in currentTime, and the date is worked out from them on demand, so the
 * start date and day length must be known before any event gets a time. That is why Start and the
 * three Add methods all go through EnsureInitialized first. From then on Tick moves the clock,
 * picks the due events out of dailyEvents, runs them, and either moves each one on by a day or
 * removes it.
 */
#include "game/progression/DayCycle.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cstdlib>

namespace bm {

BM_REGISTER_COMPONENT(DayCycle, Behaviour) {
    t.Field("secondsPerDay", &DayCycle::secondsPerDay);
    t.Field("sceneStartDate", &DayCycle::sceneStartDate);
    t.Field("paused", &DayCycle::paused);
}

namespace {
Ref<DayCycle> currentInstance;
} // namespace

DayCycle* DayCycle::instance() { return currentInstance.Get(); }

DateTime DayCycle::currentDateTime() const {
    // With 300 seconds per day, currentTime 75 gives 75 * 1440 / 300 = 360 minutes, which is 06:00
    // on the start date.
    float minutes = static_cast<float>(currentTime) * 60.0f * 24.0f / secondsPerDay;
    return sceneStartDateTime.AddMinutes(minutes);
}

// Another component may add events before this one has started, so whichever call comes first sets
// the clock up. Later calls leave it alone; a second Initialize would put currentTime back to
// 06:00.
void DayCycle::EnsureInitialized() {
    if (initialized) return;
    Initialize();
    initialized = true;
}

void DayCycle::Initialize() {
    // The negated test also rejects NaN, which a plain "<= 0" would let through to the divisions
    // by secondsPerDay.
    if (!(secondsPerDay > 0.0f)) {
        Log::Error("DayCycle: secondsPerDay {} is not a positive length; using {}", secondsPerDay, DefaultSecondsPerDay);
        secondsPerDay = DefaultSecondsPerDay;
    }
    // A quarter of the day is 06:00. Both this and sceneStartDateTime must be set before today()
    // is called below, since it reads them.
    currentTime = secondsPerDay * 0.25;
    auto start = DateTime::Parse(sceneStartDate + " 00:00");
    if (!start) {
        Log::Error("DayCycle: sceneStartDate \"{}\" is not a date (yyyy-MM-dd); starting on {}", sceneStartDate,
                   DefaultStartDate);
        start = DateTime::Parse(DefaultStartDate);
    }
    sceneStartDateTime = *start;
    DateTime day = today();
    for (auto& event : dailyEvents)
        event->time = day + TimeSpan::FromHoursMinutes(event->timeOfDay.Hours(), event->timeOfDay.Minutes());
}

void DayCycle::AddScheduledDailyEvent(DayCycleEvent::Action callback, TimeSpan timeOfDay) {
    EnsureInitialized();
    auto event = std::make_shared<DayCycleEvent>(std::move(callback), timeOfDay, true);
    // A time already past today is due at once: added at 06:00 for 03:00, the event fires on the
    // next unpaused step and then moves to 03:00 tomorrow.
    event->time = today() + TimeSpan::FromHoursMinutes(timeOfDay.Hours(), timeOfDay.Minutes());
    dailyEvents.push_back(std::move(event));
}

void DayCycle::AddDelayedEvent(DayCycleEvent::Action callback, TimeSpan inTime) {
    EnsureInitialized();
    auto event = std::make_shared<DayCycleEvent>(std::move(callback), inTime, false);
    event->time = currentDateTime() + TimeSpan::FromHoursMinutes(inTime.Hours(), inTime.Minutes());
    dailyEvents.push_back(std::move(event));
}

void DayCycle::AddDateEvent(DayCycleEvent::Action callback, DateTime date) {
    EnsureInitialized();
    auto event = std::make_shared<DayCycleEvent>(std::move(callback), TimeSpan{}, false);
    event->time = date;
    dailyEvents.push_back(std::move(event));
}

void DayCycle::Start() {
    EnsureInitialized();
    currentInstance.Reset(this);
}

void DayCycle::FixedUpdate() { Tick(Time::fixedDeltaTime); }

int32_t DayCycle::MinutesOff(const DateTime& scheduled, const DateTime& now) {
    int64_t at = scheduled.Minute() + scheduled.Hour() * 60 + scheduled.DayOfYear() * 1440;
    int64_t nowMinutes = now.DayOfYear() * 1440 + now.Hour() * 60 + now.Minute();
    return static_cast<int32_t>(std::llabs(at - nowMinutes));
}

void DayCycle::Tick(float stepSeconds) {
    if (paused) return;
    currentTime += std::min(stepSeconds, MaxStepSeconds);
    int quarter = static_cast<int>(std::clamp(static_cast<float>(currentTime) / secondsPerDay * 4.0f, 0.0f, 3.0f));
    timeOfDay_ = static_cast<TimeOfDay>(quarter);

    DateTime now = currentDateTime();
    // Due events are gathered before any of them runs, because a callback may add to dailyEvents
    // and so invalidate an iteration over it. The shared pointers also keep an event alive while
    // its own callback runs.
    std::vector<std::shared_ptr<DayCycleEvent>> due;
    for (const auto& event : dailyEvents)
        if (event->time <= now) due.push_back(event);

    for (const auto& event : due) {
        DayCycleEvent::Context context{now, event->time, MinutesOff(event->time, now)};
        if (event->action) event->action(context);
        if (event->repeating) {
            // Counted from the scheduled time, not from now, so lateness does not build up: a
            // 09:00 event fired at 09:02 is next due at 09:00.
            event->time = event->time.AddDays(1);
        } else {
            // Searched for again by pointer, since the callback may have shifted the list; an
            // event that is already gone is ignored.
            auto it = std::find(dailyEvents.begin(), dailyEvents.end(), event);
            if (it != dailyEvents.end()) dailyEvents.erase(it);
        }
    }
}

} // namespace bm
