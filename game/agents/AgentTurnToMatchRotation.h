#pragma once
// AgentTurnToMatchRotation: turns the character until its rotation matches a target: the
// current rotation of `ttarget` when set, else `target` (only the heading of the rotation it
// was built from). Turns at (180 + a² / 180) degrees per second, a being the angle to go;
// done once that is 0.5° or less.

#include "engine/core/Transform.h"
#include "game/agents/AgentActionSystem.h"

#include <glm/gtc/quaternion.hpp>

namespace bm {

class AgentTurnToMatchRotation : public AgentActionSystem::State {
public:
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Transform> ttarget;

    explicit AgentTurnToMatchRotation(const glm::quat& targetRotation);
    explicit AgentTurnToMatchRotation(Transform* targetTransform) : ttarget(targetTransform) {}

    bool Update(Context& context) override;
};

} // namespace bm
