#include "game/state/SaveOnSceneLoad.h"

#include "engine/core/Reflection.h"
#include "game/state/Player.h"

namespace bm {

void SaveOnSceneLoad::Start() {
    Player* player = Player::Instance();
    if (player->IsEndlessMode) return;
    // A continued game is restored before it is saved, or the save would overwrite it.
    if (player->ShouldInitializeFromSave) player->InitializeFromSave();
    player->SaveGame();
}

BM_REGISTER_COMPONENT(SaveOnSceneLoad, Behaviour) {}

} // namespace bm
