#pragma once
// RectMask: clips the graphics under it to its own rect: outside it they are neither drawn nor
// hit by the pointer. Masks nest (the visible area is the intersection).

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace bm {

class RectMask : public Behaviour {
public:
    // True if an enabled mask above `go` (not on it) leaves the screen point outside.
    static bool IsClippedAt(const GameObject* go, glm::vec2 screenPoint, const ScreenProjection* projection);
    // The intersection of the masks above `go` as a screen-space box (min, max), for overlay
    // canvases; empty when no mask applies.
    static std::optional<Rect> ScreenClipRect(const GameObject* go);
    // This mask's rect on the screen (overlay canvases).
    Rect ScreenRect();
};

} // namespace bm
