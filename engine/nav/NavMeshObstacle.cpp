/*
 * Turns the object's transform and the local box into a world-space shape, and joins or leaves
 * NavSystem as the component is enabled or disabled.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavSystem.h"

namespace bm {

BM_REGISTER_COMPONENT(NavMeshObstacle, Behaviour) {
    t.Field("center", &NavMeshObstacle::center);
    t.Field("size", &NavMeshObstacle::size);
}

NavObstacleShape NavMeshObstacle::WorldShape() const {
    const Transform* t = transform();
    // The absolute scale keeps a mirrored object's box positive: size 1 with scale -2 gives 2.
    return {.center = t->TransformPoint(center), .size = size * glm::abs(t->GetLossyScale()), .rotation = t->GetRotation()};
}

void NavMeshObstacle::OnEnable() { NavSystem::Register(this); }
void NavMeshObstacle::OnDisable() { NavSystem::Unregister(this); }

} // namespace bm
