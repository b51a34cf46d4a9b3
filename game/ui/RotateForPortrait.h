#pragma once
// RotateForPortrait: turns its object a quarter turn while the device is held upright the
// "proper" way round for the side it was last held in landscape.

#include "engine/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>

namespace bm {

class RotateForPortrait : public Behaviour {
public:
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void Update() override;
};

} // namespace bm
