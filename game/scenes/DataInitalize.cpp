#include "game/scenes/DataInitalize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"

namespace bm {

BM_REGISTER_COMPONENT(DataInitalize, Behaviour) {}

void DataInitalize::Start() {
    Log::Info("Load Main");
    Log::Info("Loading Main scene");
    // The boot scene goes when "main" activates; this object stays to see the load done.
    GameObject::DontDestroyOnLoad(gameObject());
    load_ = SceneManager::LoadSceneAsync(MainScene);
}

void DataInitalize::Update() {
    if (!load_ || !load_->isDone) return;
    if (load_->error.empty()) Log::Info("Loaded Main");
    load_.reset();
    Destroy(gameObject());
}

} // namespace bm
