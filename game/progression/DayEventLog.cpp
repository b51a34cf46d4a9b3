/*
 * Turns each entry into a repeating event on the DayCycle beside it, whose callback writes the
 * message with the in-game date. The clock sets itself up when the first event is added, so the
 * two components may start in either order.
 */
#include "game/progression/DayEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/progression/DayCycle.h"

namespace bm {

BM_REGISTER_RECORD(DayEventLogEntry) {
    t.Field("time", &DayEventLogEntry::time);
    t.Field("message", &DayEventLogEntry::message);
}

BM_REGISTER_COMPONENT(DayEventLog, Behaviour) {
    t.Field("entries", &DayEventLog::entries);
}

void DayEventLog::Start() {
    auto* dayCycle = GetComponent<DayCycle>();
    if (!dayCycle) {
        Log::Error("DayEventLog on {}: no DayCycle on the same object", gameObject()->name);
        return;
    }
    for (const DayEventLogEntry& entry : entries) {
        auto time = TimeSpan::ParseTimeOfDay(entry.time);
        if (!time) {
            Log::Error("DayEventLog on {}: \"{}\" is not a time of day (HH:MM); \"{}\" is not scheduled",
                       gameObject()->name, entry.time, entry.message);
            continue;
        }
        // The callback holds its own copy of the message, so it does not depend on the entries
        // vector staying unchanged after Start.
        dayCycle->AddScheduledDailyEvent(
            [message = entry.message](const DayCycleEvent::Context& context) {
                Log::Info("{} [{}]", message, context.currentDate.ToString());
            },
            *time);
    }
}

} // namespace bm
