/*
 * Implements the run-time behaviour of scene nodes: effective active state, component ownership,
 * messages by name, and lookups. Parent and child links live in the transforms, so hierarchy
 * questions are answered by walking those. World is told about added components and active changes
 * and supplies the traversals, while TypeRegistry turns type and method names into components and
 * handlers. Both ways of adding a component end in AttachComponent, and all three message calls
 * end in DeliverMessage.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"

namespace bm {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return World::NewGameObject(std::move(name), scene, false);
}

GameObject::~GameObject() = default;

// One inactive ancestor is enough to make the result false, even when this object's own flag is
// true.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes, because World is given the previous effective state.
    // Under an inactive parent it is false, and the new state is false too.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    if (!constructing_) World::ActiveChanged(this, was);
}

// Takes ownership. The back pointer and list entry are set before OnAttach, so that call can
// already reach its object and sibling components; World hears of the component last.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->OnAttach();
    World::ComponentAdded(raw);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::Find(typeName);
    if (!t || !t->isComponent) {
        Log::Error("AddComponent: unknown component type \"{}\"", typeName);
        return nullptr;
    }
    if (!t->createComponent) {
        Log::Error("AddComponent: component type \"{}\" cannot be created (abstract)", typeName);
        return nullptr;
    }
    auto c = t->createComponent();
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

// A registered base name also matches through IsA; components being destroyed are passed over.
Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        if (c->IsDestroying()) continue;
        const TypeInfo* t = TypeRegistry::OfComponent(c.get());
        if (t && t->IsA(wanted)) return c.get();
    }
    return nullptr;
}

// Returns how many handlers accepted the message. One that throws is logged and not counted, so
// two successes and one throw give 2.
int GameObject::DeliverMessage(std::string_view method, const std::any& arg) {
    // One reference captured, so the handler fits std::function's own storage.
    struct Delivery {
        GameObject* go;
        std::string_view method;
        const std::any& arg;
        int handled = 0;
    } d{this, method, arg};
    TypeRegistry::ForEachHandler(this, method, nullptr, [&d](const BoundMessage& m) {
        try {
            if (m.Invoke(d.arg)) ++d.handled;
        } catch (const std::exception& e) {
            Log::Error("Message {} on \"{}\" threw: {}", d.method, d.go->name, e.what());
        }
    });
    return d.handled;
}

bool GameObject::SendMessage(std::string_view method, const std::any& arg, bool requireReceiver) {
    // An inactive object counts as having no receiver, so requireReceiver logs an error for it
    // too.
    int n = activeInHierarchy() ? DeliverMessage(method, arg) : 0;
    if (n == 0 && requireReceiver) Log::Error("SendMessage {} has no receiver on \"{}\"", method, GetPath());
    return n > 0;
}

bool GameObject::SendMessageUpwards(std::string_view method, const std::any& arg, bool requireReceiver) {
    int n = 0;
    // Handlers may destroy or reparent objects, so the chain is fixed up front as Refs, and each
    // entry is checked again just before its delivery.
    Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
    for (auto& r : chain)
        if (GameObject* go = r.Get(); go && go->activeInHierarchy()) n += go->DeliverMessage(method, arg);
    if (n == 0 && requireReceiver && self) Log::Error("SendMessageUpwards {} has no receiver from \"{}\"", method, GetPath());
    return n > 0;
}

bool GameObject::BroadcastMessage(std::string_view method, const std::any& arg, bool requireReceiver) {
    std::vector<Ref<GameObject>> order;
    World::VisitSubtree(this, false, [&](GameObject* go) { order.emplace_back(go); });
    int n = 0;
    for (auto& r : order)
        if (GameObject* go = r.Get(); go && go->activeInHierarchy()) n += go->DeliverMessage(method, arg);
    if (n == 0 && requireReceiver) Log::Error("BroadcastMessage {} has no receiver under \"{}\"", method, GetPath());
    return n > 0;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    if (!transform_) return out;
    for (Transform* t : transform_->children()) out.push_back(t->gameObject());
    return out;
}

// Prepends while climbing: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
std::string GameObject::GetPath() const {
    std::string path = name;
    for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    // A slash switches to comparing full paths from the root, so "Child/Leaf" does not find
    // "Root/Child/Leaf".
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    World::VisitAll(false, [&](GameObject* go) {
        // The visit carries on after a match, so this check keeps the first one.
        if (found) return;
        if (isPath ? go->GetPath() == nameOrPath : go->name == nameOrPath) found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    World::VisitAll(false, [&](GameObject* go) {
        if (!found && go->tag == t) found = go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World::VisitAll(false, [&](GameObject* go) {
        if (go->tag == t) out.push_back(go);
    });
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, the whole tree it belongs to is kept, with a warning.
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping \"{}\"", root->name);
    World::MoveToScene(root, World::PersistentScene());
}

} // namespace bm
