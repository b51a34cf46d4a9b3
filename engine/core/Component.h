#pragma once
// Component: a part of a game object. Components are created only through
// GameObject::AddComponent (or by the scene loader) and owned by their game object.

#include "engine/core/Object.h"

#include <any>
#include <string_view>
#include <vector>

namespace bm {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponents() const;

    bool CompareTag(std::string_view tag) const;

    // The registered type of this component (its most derived registered class), or null.
    const TypeInfo* GetTypeInfo() const;
    // The registered type name, or the C++ name if unregistered.
    std::string TypeName() const;

    // Messages by name; see GameObject.
    bool SendMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false) const;
    bool SendMessageUpwards(std::string_view method, const std::any& arg = {}, bool requireReceiver = false) const;
    bool BroadcastMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false) const;

protected:
    Component() = default;
    // Called once when attached; used by engine components that need setup before Awake.
    virtual void OnAttach() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

} // namespace bm

#include "engine/core/GameObject.h"

namespace bm {
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
} // namespace bm
