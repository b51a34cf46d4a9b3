/*
 * Registers SaveDataManager as a component and gives Populate an empty body that ignores its
 * arguments.
 */
#include "game/state/SaveDataManager.h"

#include "engine/core/Reflection.h"

namespace bm {

void SaveDataManager::Populate(Player*, PlayerEconomy*, const std::vector<Ref<InteractablePainting>>&, const std::string&) {}

BM_REGISTER_COMPONENT(SaveDataManager, Behaviour) {}

} // namespace bm
