#pragma once
// IInput: a source of pointer position, scroll and named buttons for the game.

#include <glm/glm.hpp>

#include <string>

namespace bm {

class IInput {
public:
    virtual ~IInput() = default;
    // Screen pixels, origin bottom-left, z = 0.
    virtual glm::vec3 mousePosition() const = 0;
    virtual glm::vec2 mouseScrollDelta() const = 0;
    // Held now / went down this frame / went up this frame.
    virtual bool GetButton(const std::string& name) const = 0;
    virtual bool GetButtonDown(const std::string& name) const = 0;
    virtual bool GetButtonUp(const std::string& name) const = 0;
};

} // namespace bm
