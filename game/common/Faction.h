#pragma once
// Faction: the art-world factions a customer belongs to. Fame, personas, progression
// trackers and the saved game index by the value.

#include <cstdint>

namespace bm {

enum class Faction : int32_t {
    None = 0,
    Hipster = 1,
    Punk = 2,
    Mats = 3,
    Minimalist = 4,
    Expressionist = 5,
    Designer = 6,
    Aristocrat = 7,
    End = 8,
};

// Number of faction values, None and End included.
inline constexpr int32_t FactionCount = 9;

} // namespace bm
