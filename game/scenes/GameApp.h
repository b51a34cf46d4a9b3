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
    // Start the saved act from the save file instead (startScene is ignored): without a saved
    // game, "Act1.1" as a new game; a save of a newer version fails the start.
    bool continueGame = false;
};

class GameApp {
public:
    static Status Start(const GameOptions& options);
    // The act a --continue start loads, with ShouldInitializeFromSave set; see GameOptions.
    static Result<std::string> ContinueScene();
    static void Stop();
};

} // namespace bm
