#pragma once
// PlayerData: the observable fame of every faction and the player's money, on the Player
// object. The values exist from the moment the component is created and are never
// replaced, so listeners may hold on to them.

#include "engine/core/Behaviour.h"
#include "game/common/Faction.h"
#include "game/common/ObservableValue.h"

#include <cstdint>
#include <map>

namespace bm {

class PlayerData : public Behaviour {
public:
    PlayerData();

    // One entry per faction value, None to End, each starting at 0.
    std::map<Faction, ObservableValue<float>> fame;
    // Whole currency units; written by PlayerEconomy.
    ObservableValue<int32_t> money;
};

} // namespace bm
