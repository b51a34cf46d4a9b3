#pragma once
// NavMeshAgent: moves its object over the navigation mesh, avoiding other agents.
//
// SetDestination requests a path; it is planned in the next navigation step (pathPending
// until then). A destination that cannot be reached leaves the agent without a path. On
// arrival (within stoppingDistance) the path ends and the velocity is exactly zero. While
// walking the agent turns its object towards its velocity at angularSpeed.
// Disabled agents are taken off the mesh; enabled again they start where the object is.

#include "engine/core/Behaviour.h"
#include "engine/nav/NavAreas.h"

#include <glm/glm.hpp>

#include <optional>

namespace bm {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;            // world units per second
    float angularSpeed = 120.0f;   // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;    // 0 most important .. 99
    int areaMask = NavAreas::AllAreas;
    bool updateRotation = true;

    // False (with a warning) when the agent is not on a mesh; the path is planned next step.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    bool pathPending() const { return pending_.has_value() || replanning_; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const { return remaining_; }
    glm::vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return crowdId_ >= 0; }
    // Clears the path at once; the agent stops.
    void ResetPath();
    // Moves the agent (and its object) to the nearest mesh point now and drops the path.
    // False when the point is off the mesh (nothing moves), or when the agent is not on a
    // mesh yet (its object moves there and the agent is placed once it can be).
    bool Warp(const glm::vec3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    friend struct NavSystemDetail;
    int crowdId_ = -1;
    std::optional<glm::vec3> pending_;
    bool replanning_ = false;
    bool hasPath_ = false;
    float remaining_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 destination_{0.0f};
    glm::vec3 placedAt_{0.0f}; // where the system last put the transform
};

} // namespace bm
