#pragma once
// SceneManager: loads scene files (Paths::AssetsPath() + "/scenes/<name>.json") over frames.
//
//   auto load = SceneManager::LoadSceneAsync("Act1.1");
//   load->allowSceneActivation = false;      // hold at progress 0.9
//   AsyncOperation* op = load.get();         // see below
//   co_await Until{[op] { return op->progress >= 0.9f; }};
//   op->allowSceneActivation = true;
//   co_await Until{[op] { return op->isDone; }};
//
// Conditions capture the plain pointer, not the shared_ptr: g++ 12 destroys the Until{...}
// temporary of a co_await twice, which would drop a reference too many (docs/ARCHITECTURE.md).
//
// Single mode unloads every other scene (objects kept with DontDestroyOnLoad survive) when
// the new one activates; Additive keeps them. A scene that fails to load leaves the old
// scenes as they were, logs the error and finishes the operation with `error` set.

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace bm {

class Scene;

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f; // 0 → 0.9 while reading, 1 when done
    bool allowSceneActivation = true;
    std::string error; // set when the load failed
    bool IsDone() const { return isDone; }
};

class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (used at boot and in tests); false and an error logged on failure.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static Scene* CreateScene(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static bool SceneExists(const std::string& name);
    static std::string ScenePath(const std::string& name);

    // Raised after a scene was loaded and activated (its objects are awake).
    static Event<Scene*>& sceneLoaded();
    // Raised after a scene was unloaded, with its name.
    static Event<const std::string&>& sceneUnloaded();

    // Frame-loop step: advances pending operations.
    static void Tick();
    static void Reset();
};

} // namespace bm
