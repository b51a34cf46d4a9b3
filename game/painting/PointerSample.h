#pragma once
// PointerSample: the pointer as one frame sees it, read once through an IInput: its screen
// position, the scroll delta, the primary button "Fire1" and the UI elements under it (as the
// EventSystem found them in the frame's input phase, front first).

#include "engine/ui/EventData.h"

#include <glm/glm.hpp>

#include <vector>

namespace bm {

struct PointerSample {
    glm::vec2 position{0.0f}; // screen pixels, origin bottom-left
    glm::vec2 scrollDelta{0.0f};
    bool held = false; // "Fire1" held now / went down / went up this frame
    bool down = false;
    bool up = false;
    std::vector<RaycastResult> uiHits;
};

} // namespace bm
