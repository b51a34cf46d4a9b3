#pragma once
// SerializedBalance: a balance sheet (PlayerBalance) as stored in the saved game: its
// categories in order, each with its items, each item with its name, amount and the moment it
// was booked (whole days since 1970-01-01 UTC and the millisecond of that day, so that every
// stored number is a 32-bit integer).

#include "game/economy/PlayerBalance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct SerializedBalanceItem {
    std::string name;
    int32_t amount = 0;
    int32_t stampDays = 0;   // days since 1970-01-01 UTC
    int32_t stampMillis = 0; // millisecond of that day, 0 to 86 399 999
};

struct SerializedBalanceCategory {
    std::string name;
    std::vector<SerializedBalanceItem> items;
};

struct SerializedBalance {
    std::vector<SerializedBalanceCategory> categories;

    static SerializedBalance From(const PlayerBalance& balance);
    PlayerBalance ToBalance() const;
};

} // namespace bm
