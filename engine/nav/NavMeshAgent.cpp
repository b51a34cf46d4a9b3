/*
 * Holds an agent's movement requests and the results NavSystem writes back. SetDestination only
 * stores a request; NavSystem::Step passes it to the crowd and then refreshes the path flags,
 * remaining distance and velocity. ResetPath and Warp act on the crowd at once. Enabling and
 * disabling register the agent with NavSystem, which sets crowdId_; a negative value means the
 * agent is not in the crowd.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavSystem.h"

namespace bm {

BM_REGISTER_COMPONENT(NavMeshAgent, Behaviour) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
    t.Field("areaMask", &NavMeshAgent::areaMask);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (crowdId_ < 0) {
        Log::Warning("NavMeshAgent \"{}\": SetDestination needs an enabled agent on a navigation mesh", gameObject()->name);
        return false;
    }
    // A second call before the next step replaces this target, so only the last one is planned.
    pending_ = target;
    destination_ = target;
    return true;
}

void NavMeshAgent::ResetPath() {
    pending_.reset();
    hasPath_ = false;
    replanning_ = false;
    remaining_ = 0.0f;
    if (crowdId_ >= 0) NavSystem::crowd().ResetPath(crowdId_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    pending_.reset();
    hasPath_ = false;
    replanning_ = false;
    remaining_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
    if (crowdId_ < 0 || !NavSystem::crowd().Warp(crowdId_, position)) {
        if (crowdId_ >= 0) return false;
        // Off the mesh: move the object; the system places the agent there when it can.
        transform()->SetPosition(position);
        return false;
    }
    // The crowd's own position goes into both placedAt_ and the transform. If the two differed,
    // the next Step would take it for a move by other code and warp the agent again.
    placedAt_ = NavSystem::crowd().GetState(crowdId_).position;
    destination_ = placedAt_;
    transform()->SetPosition(placedAt_);
    return true;
}

void NavMeshAgent::OnEnable() { NavSystem::Register(this); }
void NavMeshAgent::OnDisable() { NavSystem::Unregister(this); }

} // namespace bm
