#pragma once
// BalanceItem: one line of a balance sheet. Income is positive, a cost negative.

#include <chrono>
#include <cstdint>
#include <string>

namespace bm {

struct BalanceItem {
    std::string name;   // a painting's title, "frame", "n/a"
    int32_t amount = 0; // whole currency units
    std::chrono::system_clock::time_point timeStamp{}; // when it was booked; shown in local time
};

} // namespace bm
