#pragma once
// StandardInput: the platform input manager as it is configured (assets/input.json).

#include "game/painting/IInput.h"

namespace bm {

class StandardInput : public IInput {
public:
    glm::vec3 mousePosition() const override;
    glm::vec2 mouseScrollDelta() const override;
    bool GetButton(const std::string& name) const override;
    bool GetButtonDown(const std::string& name) const override;
    bool GetButtonUp(const std::string& name) const override;
};

} // namespace bm
