#pragma once
// Collider: a static shape on its object's layer, for ray casts and trigger zones.
// Shapes follow their transform (position, rotation, scale) at the moment of each query.
// A trigger reports objects that carry a KinematicBody when they start and stop
// overlapping it: the events below, and the messages "OnTriggerEnter"/"OnTriggerExit"
// (argument: Ref<Collider> to the other one) to both objects. No dynamics.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <optional>

namespace bm {

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // local

    // On trigger colliders: raised with the other collider.
    Event<Collider*> onTriggerEnter;
    Event<Collider*> onTriggerExit;

    // The first hit of a world-space ray within maxDistance; none when the ray starts inside.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
    // The world-space point of the shape farthest along `direction` (for overlap tests).
    virtual glm::vec3 Support(const glm::vec3& direction) const = 0;
    glm::vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bm
