/*
 * Resets record and file through the Player singleton, which must exist by Start.
 */
#include "game/state/RemoveSaveOnSceneLoad.h"

#include "engine/core/Reflection.h"
#include "game/state/Player.h"

namespace bm {

void RemoveSaveOnSceneLoad::Start() { Player::Instance()->ClearSave(); }

BM_REGISTER_COMPONENT(RemoveSaveOnSceneLoad, Behaviour) {}

} // namespace bm
