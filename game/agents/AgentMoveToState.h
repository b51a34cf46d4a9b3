#pragma once
// AgentMoveToState: walks the character's navigation agent to `target`. Done once the agent
// has arrived (no pending path, within stopping distance plus radius, standing still) or
// as soon as it has no path (an unreachable target, or a path cleared by someone else).
// Leaving the state stops the character.

#include "game/agents/AgentActionSystem.h"

#include <glm/glm.hpp>

namespace bm {

class AgentMoveToState : public AgentActionSystem::State {
public:
    glm::vec3 target{0.0f};

    explicit AgentMoveToState(const glm::vec3& targetPoint) : target(targetPoint) {}

    bool LateUpdate(Context& context) override;
    void OnEnter(Context& context) override;
    void OnLeave(Context& context) override;
};

} // namespace bm
