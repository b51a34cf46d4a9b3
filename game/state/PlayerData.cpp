/*
 * Creates one zero fame entry per number below FactionCount, so later lookups find them.
 */
#include "game/state/PlayerData.h"

#include "engine/core/Reflection.h"

namespace bm {

PlayerData::PlayerData() {
    for (int32_t f = 0; f < FactionCount; ++f) fame.try_emplace(static_cast<Faction>(f), 0.0f);
}

BM_REGISTER_COMPONENT(PlayerData, Behaviour) {}

} // namespace bm
