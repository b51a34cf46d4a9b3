#pragma once
// GameApp: boots the game on the engine and tears it down. Used by the executable and by
// the test harness, so that both start the game the same way:
//   engine (paths, input map, seed) → the storage-problem notice → global singletons in
//   their fixed order → the stored music and sound volumes → start scene (by default "boot",
//   which goes on to the main menu).

#include "engine/runtime/Engine.h"
#include "engine/core/Status.h"

#include <string>

namespace bm {

struct GameOptions {
    static constexpr const char* BootScene = "boot";
    EngineConfig engine;
    std::string startScene = BootScene; // a scene file under assets/scenes/
};

class GameApp {
public:
    static Status Start(const GameOptions& options);
    static void Stop();
};

} // namespace bm
