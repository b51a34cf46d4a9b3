#pragma once
// Scene: a named set of root game objects. Scenes are created and loaded by the
// SceneManager (engine/scene/SceneManager.h); this is only the container.

#include <string>
#include <vector>

namespace bm {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in order; destroyed ones are already removed.
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    // Path of the file the scene was loaded from (empty for created scenes).
    const std::string& path() const { return path_; }

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::string path_;
    std::vector<GameObject*> roots_;
};

} // namespace bm
