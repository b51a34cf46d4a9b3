#pragma once
// SceneLoader: builds game objects from JSON (scene files and templates) and clones them.
//
// An object:
//   { "name": "Easel", "tag": "Untagged", "layer": 0, "active": true,
//     "transform": { "type": "Transform", "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1] },
//     "components": [ { "type": "CanvasPainter", "enabled": true, "brushSize": 11,
//                       "cursor": { "ref": "Easel/Cursor" } } ],
//     "children": [ ... ] }
// or an instance of a template with overrides of name, tag, layer, active and transform:
//   { "template": "AIAgents/Customer", "name": "Customer 1", "transform": { ... } }
// A scene file is { "objects": [ ... ] }. Reference paths start at a root of the same file.
//
// Loading is all or nothing: a malformed file, an unknown type or field, a bad value or a
// dangling reference fails with "<file>: <object path>: <problem>" and creates nothing.

#include "engine/core/Status.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace bm {

class GameObject;
class Scene;
struct Template;

class SceneLoader {
public:
    // Builds the scene file's objects into `scene`, brought to life in file order.
    static Result<std::vector<GameObject*>> LoadSceneFile(const std::string& file, Scene* scene);
    static Result<std::vector<GameObject*>> LoadSceneJson(const nlohmann::json& doc, const std::string& fileName, Scene* scene);
    // Validates and builds without bringing the objects to life; the caller must FinishConstruction or Discard.
    static Result<std::vector<GameObject*>> BuildInert(const nlohmann::json& objects, const std::string& fileName, Scene* scene);
};

// Instantiates a template (Resources::LoadTemplate) or clones a live object. The clone is a
// root of the active scene (or a child of `parent`), active as the template says, awake on return.
// A clone's references to objects and components inside the original point at their copies
// (matched by identity, so names need not be unique); others point where the original's do.
// Null (and a logged error) on failure.
GameObject* Instantiate(const Template& templ, class Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templatePath, class Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, class Transform* parent = nullptr);

} // namespace bm
