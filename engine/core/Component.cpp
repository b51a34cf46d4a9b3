/*
 * Forwards a component's queries and messages to the game object that owns it, and looks up its
 * registered type.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <typeinfo>

namespace bm {

// Null until the component is attached to a game object.
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

const TypeInfo* Component::GetTypeInfo() const { return TypeRegistry::OfComponent(this); }

std::string Component::TypeName() const {
    if (const TypeInfo* t = GetTypeInfo()) return t->name;
    // The C++ name depends on the compiler, so it suits messages, not stored data.
    return typeid(*this).name();
}

bool Component::SendMessage(std::string_view method, const std::any& arg, bool requireReceiver) const {
    // The message calls use the owner directly, so the component must already be attached.
    return gameObject_->SendMessage(method, arg, requireReceiver);
}
bool Component::SendMessageUpwards(std::string_view method, const std::any& arg, bool requireReceiver) const {
    return gameObject_->SendMessageUpwards(method, arg, requireReceiver);
}
bool Component::BroadcastMessage(std::string_view method, const std::any& arg, bool requireReceiver) const {
    return gameObject_->BroadcastMessage(method, arg, requireReceiver);
}

BM_REGISTER_COMPONENT(Component, void) {}

} // namespace bm
