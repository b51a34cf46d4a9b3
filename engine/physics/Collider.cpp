/*
 * Enabling a collider puts it on the list that ray casts and trigger steps walk, and disabling
 * takes it off. A hit finds its object through its collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"

namespace bm {

BM_REGISTER_COMPONENT(Collider, Behaviour) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Computed on each call, so it follows the transform without a cache to refresh.
glm::vec3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

} // namespace bm
