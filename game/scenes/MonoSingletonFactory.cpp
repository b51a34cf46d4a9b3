#include "game/scenes/MonoSingletonFactory.h"

#include "engine/core/Log.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/InputService.h"
#include "game/state/Player.h"

namespace bm {

void MonoSingletonFactory::Init() {
    Log::Info("Static Initializing Singletons");
    InitializeSingletons();
}

void MonoSingletonFactory::InitializeSingletons() {
    Log::Info("Initializing Singletons");
    // The fixed order of creation; a singleton may use only those above it while it starts.
    TranslationStore::Create();
    Player::Create();
    InputService::Create();
}

} // namespace bm
