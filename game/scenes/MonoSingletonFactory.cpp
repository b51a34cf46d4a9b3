/*
 * Runs through a fixed table of creation functions, so that the order of start-up is decided in
 * one place.
 */
#include "game/scenes/MonoSingletonFactory.h"

#include "engine/core/Log.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/InputService.h"
#include "game/platform/AvatarSelection.h"
#include "game/platform/OrientationTracker.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/state/SaveDataManager.h"

namespace bm {

// Position is the dependency order: SceneTransitioner, third, may use Player, second, while
// starting, but not SaveDataManager, seventh. Adding a slot means raising the array size here and
// in the header; an entry without a function is skipped by the loop.
const std::array<MonoSingletonFactory::Slot, 8> MonoSingletonFactory::Slots = {{
    {"TranslationStore", &TranslationStore::Create},
    {"Player", &Player::Create},
    {"SceneTransitioner", &SceneTransitioner::Create},
    {"ProgressionTutorials", &ProgressionTutorials::Create},
    {"InputService", &InputService::Create},
    {"AvatarSelection", &AvatarSelection::Create},
    {"SaveDataManager", &SaveDataManager::Create},
    {"OrientationTracker", &OrientationTracker::Create},
}};

void MonoSingletonFactory::Init() {
    Log::Info("Static Initializing Singletons");
    InitializeSingletons();
}

void MonoSingletonFactory::InitializeSingletons() {
    Log::Info("Initializing Singletons");
    for (const Slot& slot : Slots)
        if (slot.create) slot.create();
}

} // namespace bm
