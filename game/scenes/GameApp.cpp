/*
 * Brings the game up in a fixed sequence and picks the first scene. Start returns at the first
 * step that fails, with that step's error; ContinueScene supplies the scene name when a saved game
 * is to be resumed.
 */
#include "game/scenes/GameApp.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioOptions.h"
#include "game/evaluation/PaintingEvaluationRun.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/scenes/MainMenuUI.h"
#include "game/scenes/MonoSingletonFactory.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/ui/StorageProblemNotice.h"


namespace bm {

Status GameApp::Start(const GameOptions& options) {
    if (auto s = Engine::Init(options.engine); !s) return s;
    PaintingEvaluationRun::fixedHandOff = options.engine.replayable;
    // First, so that it hears the singletons' first reads and writes.
    StorageProblemNotice::Create();
    // Set before any scene is loaded, so code running during the load already sees it.
    SceneTransitioner::startedInBoot = options.startScene == GameOptions::BootScene;
    MonoSingletonFactory::Init();
    AudioOptions::ApplyStoredVolumes();
    std::string scene = options.startScene;
    // Comes after the singletons' Init because ContinueScene asks for the Player instance.
    if (options.continueGame) {
        auto continued = ContinueScene();
        if (!continued) return continued.status();
        scene = *continued;
    }
    // Checked apart from the load, so a mistyped name gets an error that shows the path looked at.
    if (!SceneManager::SceneExists(scene))
        return Status::Error("no scene named \"" + scene + "\" in " + SceneManager::ScenePath(scene));
    if (!SceneManager::LoadScene(scene)) return Status::Error("the scene \"" + scene + "\" could not be loaded");
    Log::Info("Scene \"{}\" loaded", scene);
    SceneTransitioner::OnBootSceneLoaded();
    return Status::Ok();
}

Result<std::string> GameApp::ContinueScene() {
    Player* player = Player::Instance();
    if (!player) return Status::Error("there is no player to continue the saved game with");
    // Tested before CanContinueGame, so a refused save ends in an error and not in a new game.
    if (!player->SaveRefusal().empty()) return Status::Error(player->SaveRefusal());
    if (!player->CanContinueGame()) {
        Log::Info("No saved game to continue: starting a new game");
        return std::string(MainMenuUI::NewGameScene);
    }
    const std::string& saved = player->scene();
    // Set for both returns below, the fallback scene included; the return above for no saved game
    // leaves it untouched.
    player->ShouldInitializeFromSave = true;
    if (EndlessOptionTree::IsActScene(saved)) return saved;
    // The name drives a scene load: only an act is continued.
    Log::Warning("The saved game names the scene \"{}\", which is no act: continuing in \"{}\"", saved,
                 MainMenuUI::NewGameScene);
    return std::string(MainMenuUI::NewGameScene);
}

void GameApp::Stop() { Engine::Shutdown(); }

} // namespace bm
