#pragma once
// RectMask: clips the graphics under it to its own rect: outside it they are neither drawn nor
// hit by the pointer. Masks nest (the visible area is the intersection). Graphics elsewhere in
// the tree can be added to a mask too (AddClippable): they are clipped as if they lay under it.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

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
    // Clips the graphic on `go` by this mask as well as by the masks above it.
    void AddClippable(GameObject* go);
    size_t ClippableCount() const { return clippables_.size(); }
    // True if `go` was added with AddClippable.
    bool Clips(const GameObject* go) const;

    void OnDestroy() override;

private:
    std::vector<Ref<GameObject>> clippables_;
};

} // namespace bm
