#pragma once
// AgentTurnToFaceState: turns the character about the vertical axis until it faces a point
// (the position of `ttarget` when set, else `target`). Each frame it turns by at most
// (a + 90) × dt degrees, a being the angle still to go; done once that is 0.5° or less.

#include "engine/core/Transform.h"
#include "game/agents/AgentActionSystem.h"

#include <glm/glm.hpp>

namespace bm {

class AgentTurnToFaceState : public AgentActionSystem::State {
public:
    glm::vec3 target{0.0f};
    Ref<Transform> ttarget;

    explicit AgentTurnToFaceState(const glm::vec3& targetPoint) : target(targetPoint) {}
    explicit AgentTurnToFaceState(Transform* targetTransform) : ttarget(targetTransform) {}

    bool Update(Context& context) override;
};

} // namespace bm
