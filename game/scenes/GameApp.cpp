#include "game/scenes/GameApp.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioOptions.h"
#include "game/scenes/MonoSingletonFactory.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/ui/StorageProblemNotice.h"

namespace bm {

Status GameApp::Start(const GameOptions& options) {
    if (auto s = Engine::Init(options.engine); !s) return s;
    // First, so that it hears the singletons' first reads and writes.
    StorageProblemNotice::Create();
    SceneTransitioner::startedInBoot = options.startScene == GameOptions::BootScene;
    MonoSingletonFactory::Init();
    AudioOptions::ApplyStoredVolumes();
    if (!SceneManager::SceneExists(options.startScene))
        return Status::Error("no scene named \"" + options.startScene + "\" in " + SceneManager::ScenePath(options.startScene));
    if (!SceneManager::LoadScene(options.startScene)) return Status::Error("the scene \"" + options.startScene + "\" could not be loaded");
    Log::Info("Scene \"{}\" loaded", options.startScene);
    SceneTransitioner::OnBootSceneLoaded();
    return Status::Ok();
}

void GameApp::Stop() { Engine::Shutdown(); }

} // namespace bm
