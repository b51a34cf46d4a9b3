#pragma once
// DayEventLogEntry: one line of a DayEventLog: a time of day and the message logged then.

#include <string>

namespace bm {

struct DayEventLogEntry {
    std::string time;    // "HH:MM"
    std::string message; // logged as it stands, followed by the in-game date and time
};

} // namespace bm
