#pragma once
// DayEventLog: logs a message at given times of every in-game day, through the DayCycle on
// the same object. A diagnostic for test scenes: it makes the clock's daily events visible
// in the log ("DAY begins! [2007-06-03 09:00]"). Entries whose time does not parse are
// logged as errors and skipped.

#include "engine/core/Behaviour.h"
#include "game/progression/DayEventLogEntry.h"

#include <vector>

namespace bm {

class DayEventLog : public Behaviour {
public:
    std::vector<DayEventLogEntry> entries;

    void Start() override;
};

} // namespace bm
