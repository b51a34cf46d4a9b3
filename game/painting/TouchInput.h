#pragma once
// TouchInput: the first touch is the pointer and the primary button "Fire1"; every other
// name and the scroll delta come from the base input.

#include "game/painting/IInput.h"

#include <memory>

namespace bm {

class TouchInput : public IInput {
public:
    TouchInput();
    glm::vec3 mousePosition() const override;
    glm::vec2 mouseScrollDelta() const override;
    bool GetButton(const std::string& name) const override;
    bool GetButtonDown(const std::string& name) const override;
    bool GetButtonUp(const std::string& name) const override;

    std::unique_ptr<IInput> baseInput;
};

} // namespace bm
