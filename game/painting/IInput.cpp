#include "game/painting/IInput.h"

#include "engine/ui/EventSystem.h"

namespace bm {

PointerSample IInput::Sample() const {
    return {.position = glm::vec2(mousePosition()),
            .scrollDelta = mouseScrollDelta(),
            .held = GetButton("Fire1"),
            .down = GetButtonDown("Fire1"),
            .up = GetButtonUp("Fire1"),
            .uiHits = EventSystem::CurrentPointerHits()};
}

} // namespace bm
