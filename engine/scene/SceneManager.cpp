/*
 * Reads scene files and swaps them into the World, either at once (LoadScene) or through a queue
 * that Tick advances one step per call (LoadSceneAsync). Both routes go through ReadScene, which
 * only parses the file, and then Activate, which builds the objects, unloads the old scenes in
 * Single mode, wakes the new objects and raises the loaded event. The queue and both events live
 * in one shared state object, and callers follow a queued load through its AsyncOperation.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace bm {
namespace {

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0; // 0 queued, 1 read, 2 done
    nlohmann::json doc;
};

struct SceneManagerState {
    std::vector<PendingLoad> loads;
    Event<Scene*> loaded;
    Event<const std::string&> unloaded;
};

// Built on first use, so it is ready however early another static object asks for it.
SceneManagerState& M() {
    static SceneManagerState m;
    return m;
}

// Scene names are plain names under assets/scenes, never paths.
bool ValidName(const std::string& name) { return Paths::IsSafeRelative(name) && name.find('/') == std::string::npos; }

bool ReadScene(const std::string& name, nlohmann::json& doc, std::string& error) {
    if (!ValidName(name)) {
        error = "invalid scene name \"" + name + "\"";
        return false;
    }
    std::string file = SceneManager::ScenePath(name);
    auto text = ReadTextFile(file);
    if (!text) {
        error = "scene \"" + name + "\" not found (" + file + ")";
        return false;
    }
    auto parsed = ParseJsonText(*text);
    if (!parsed) {
        error = file + ": (root): " + parsed.message();
        return false;
    }
    doc = std::move(parsed).value();
    return true;
}

// The new scene is built inert beside the old ones, so a failure can drop it before anything else
// has changed.
bool Activate(const std::string& name, LoadSceneMode mode, const nlohmann::json& doc, std::string& error) {
    std::string file = SceneManager::ScenePath(name);
    Scene* scene = World::CreateScene(name);
    // A wrong document shape and a build error both come out as one Result, so the half-built
    // scene is dropped in a single place.
    auto roots = [&]() -> Result<std::vector<GameObject*>> {
        if (!doc.is_object() || !doc.contains("objects")) return Status::Error(file + ": (root): expected {\"objects\": [...]}");
        return SceneLoader::BuildInert(doc["objects"], file, scene);
    }();
    if (!roots) {
        error = roots.message();
        World::UnloadScene(scene);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : World::Scenes())
            if (s != scene && s != World::PersistentScene()) {
                // Copied first, because the name is still needed for the event after the scene is
                // unloaded.
                std::string old = s->name();
                World::UnloadScene(s);
                M().unloaded.Invoke(old);
            }
    }
    World::SetActiveScene(scene);
    // Held as Refs and tested one by one, so a root that is gone by the time its turn comes is
    // skipped.
    std::vector<Ref<GameObject>> refs(roots->begin(), roots->end());
    for (auto& r : refs)
        if (r) World::FinishConstruction(r.Get());
    M().loaded.Invoke(scene);
    return true;
}

} // namespace

std::string SceneManager::ScenePath(const std::string& name) {
    return Paths::Join(Paths::Join(Paths::AssetsPath(), "scenes"), name + ".json");
}

bool SceneManager::SceneExists(const std::string& name) { return ValidName(name) && FileExists(ScenePath(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    M().loads.push_back({name, mode, op, 0, {}});
    return op;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    nlohmann::json doc;
    std::string error;
    if (!ReadScene(name, doc, error) || !Activate(name, mode, doc, error)) {
        Log::Error("Cannot load scene: {}", error);
        return false;
    }
    return true;
}

// Unloads at once despite its name; the returned operation is already done. For null or the
// persistent scene nothing is unloaded and no event is raised, yet the operation still finishes
// without an error.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (scene && scene != World::PersistentScene()) {
        std::string old = scene->name();
        World::UnloadScene(scene);
        M().unloaded.Invoke(old);
    }
    op->progress = 1.0f;
    op->isDone = true;
    return op;
}

Scene* SceneManager::CreateScene(const std::string& name) { return World::CreateScene(name); }
Scene* SceneManager::GetActiveScene() { return World::ActiveScene(); }
void SceneManager::SetActiveScene(Scene* scene) { World::SetActiveScene(scene); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return World::FindScene(name); }

Event<Scene*>& SceneManager::sceneLoaded() { return M().loaded; }
Event<const std::string&>& SceneManager::sceneUnloaded() { return M().unloaded; }

void SceneManager::Tick() {
    auto& m = M();
    // One operation at a time, in request order, like a loading queue.
    if (m.loads.empty()) return;
    PendingLoad& p = m.loads.front();
    // Reading and activating take separate calls: with two requests queued, the first is read on
    // call 1 and activated on call 2, and the second is read on call 3.
    if (p.stage == 0) {
        std::string error;
        if (!ReadScene(p.name, p.doc, error)) {
            Log::Error("Cannot load scene: {}", error);
            p.op->error = error;
            p.op->progress = 1.0f;
            p.op->isDone = true;
            m.loads.erase(m.loads.begin());
            return;
        }
        p.stage = 1;
        p.op->progress = 0.9f;
        return;
    }
    // A load held here also holds every load queued behind it.
    if (!p.op->allowSceneActivation) return;
    // Taken out of the queue before activation, because an event listener may queue another load
    // or call Reset, and either would invalidate `p`.
    PendingLoad done = std::move(p);
    m.loads.erase(m.loads.begin());
    std::string error;
    if (!Activate(done.name, done.mode, done.doc, error)) {
        Log::Error("Cannot load scene: {}", error);
        done.op->error = error;
    }
    done.op->progress = 1.0f;
    done.op->isDone = true;
}

// Drops the queued loads without touching their operations; listeners on both events stay
// registered.
void SceneManager::Reset() { M().loads.clear(); }

} // namespace bm
