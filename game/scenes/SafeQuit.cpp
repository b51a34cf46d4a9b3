/*
 * Holds the quit request back until the player reports no save, or there is no player.
 */
#include "game/scenes/SafeQuit.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/state/Player.h"

namespace bm {

Routine QuitWhenSaved() {
    co_await Until{[] { Player* p = Player::Instance(); return !p || !p->IsSaving; }};
    Log::Info("Quitting");
    Engine::RequestQuit();
}

} // namespace bm
