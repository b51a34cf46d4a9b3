#pragma once
// PaintingSlot: what a wall slot component (InteractablePainting) offers the painting code:
// its PaintingContainer and whether it carries two frame models. A slot component derives
// from its behaviour base and from this interface; PaintingSlotIndexer and PaintingContainer
// find slots through it.

namespace bm {

class GameObject;
class Painting;
class PaintingContainer;

class PaintingSlot {
public:
    virtual ~PaintingSlot() = default;
    virtual PaintingContainer& GetContainer() = 0;
    // True when the slot has a portrait and a landscape frame model and shows the fitting one.
    virtual bool SwitchFrame() const = 0;
    // Shows the frame model that fits `painting` (none: the portrait one). A slot without
    // frame models has nothing to show.
    virtual void UpdateFrame(const Painting*) {}

    // The first component of `object` that is a slot, or none.
    static PaintingSlot* Of(const GameObject* object);
};

} // namespace bm
