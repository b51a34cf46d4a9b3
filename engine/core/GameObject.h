#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform
// and any number of components. Created with GameObject::Create (or by loading a scene
// or instantiating a template); destroyed with Object::Destroy.
//
// Messages by name (handlers come from the reflection registry, see engine/core/Reflection.h):
//   SendMessage          every component of this object, in component order
//   SendMessageUpwards   this object, then its parent, grandparent, ...
//   BroadcastMessage     this object, then its subtree, parent before children, depth first
// Zero or one argument (passed as std::any). Inactive objects receive nothing. With
// requireReceiver a message that no component handled is logged as an error.

#include "engine/core/Object.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class Component;
class Transform;
class Scene;
class Behaviour;

class GameObject : public Object {
public:
    // A new active object at the origin of the active scene (or of `scene`).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null (and an error) if unknown or abstract.
    Component* AddComponent(std::string_view typeName);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // Calls fn for each component of type T, as GetComponents lists them, without a list.
    template <typename T, typename Fn> void ForEachComponent(Fn&& fn) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    // Component by registered type name (or a registered base's name).
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool SendMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false);
    bool SendMessageUpwards(std::string_view method, const std::any& arg = {}, bool requireReceiver = false);
    bool BroadcastMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false);

    // The parent's object (null for a root) and the children's objects, in order.
    GameObject* ParentObject() const;
    std::vector<GameObject*> ChildObjects() const;

    // Path of names from the scene root, "Root/Child/Leaf".
    std::string GetPath() const;

    // Lookups over all loaded scenes, active objects only, in stable scene order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Keeps this root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> c);
    int DeliverMessage(std::string_view method, const std::any& arg);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool constructing_ = false; // under construction by a loader: no lifecycle calls yet
    std::vector<std::unique_ptr<Component>> components_;
};

// Finds objects with a component of type T in every loaded scene (active and enabled ones
// unless includeInactive), in scene load order, then hierarchy order.
template <typename T> T* FindObjectOfType(bool includeInactive = false);
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace bm

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace bm {

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
}

template <typename T, typename Fn> void GameObject::ForEachComponent(Fn&& fn) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->IsDestroying()) fn(t);
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (GameObject* child : ChildObjects())
        if (auto* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    World::VisitSubtree(const_cast<GameObject*>(this), includeInactive, [&](GameObject* go) {
        go->ForEachComponent<T>([&](T* c) { out.push_back(c); });
    });
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (g->activeInHierarchy())
            if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::VisitAll(includeInactive, [&](GameObject* go) {
        go->ForEachComponent<T>([&](T* c) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->enabled()) return;
            }
            out.push_back(c);
        });
    });
    return out;
}

template <typename T> T* FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace bm
