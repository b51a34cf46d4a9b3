#pragma once
// IInput: a source of pointer position, scroll and named buttons for the game.

#include "game/painting/PointerSample.h"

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

    // The pointer of this frame through this source: position, scroll, "Fire1" and the UI
    // elements under the pointer (from the current EventSystem).
    PointerSample Sample() const;
    // The same into `out`, reusing its storage (the painter samples every frame).
    void SampleInto(PointerSample& out) const;
};

} // namespace bm
