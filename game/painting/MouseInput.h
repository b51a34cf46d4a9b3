#pragma once
// MouseInput: the left mouse button is the primary button "Fire1"; every other name
// comes from the base input.

#include "game/painting/IInput.h"

#include <memory>

namespace bm {

class MouseInput : public IInput {
public:
    MouseInput();
    glm::vec3 mousePosition() const override;
    glm::vec2 mouseScrollDelta() const override;
    bool GetButton(const std::string& name) const override;
    bool GetButtonDown(const std::string& name) const override;
    bool GetButtonUp(const std::string& name) const override;

    std::unique_ptr<IInput> baseInput;
};

} // namespace bm
