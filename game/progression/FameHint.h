#pragma once
// FameHint: the fame hints of one scene and the factions whose highest fame they watch.

#include "game/common/Faction.h"
#include "game/progression/Hint.h"

#include <vector>

namespace bm {

struct FameHint {
    std::vector<Faction> factions;
    std::vector<Hint> hints;
};

} // namespace bm
