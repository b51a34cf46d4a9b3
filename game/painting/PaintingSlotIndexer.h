#pragma once
// PaintingSlotIndexer: the scene's ordered list of wall slots. A slot's position in
// `containers` is the slot index the saved game stores for each hung painting, so the order
// is set up with the scene and never changes while it runs.
//
//   scene file: { "type": "PaintingSlotIndexer", "containers": [
//                   { "ref": "Gallery/Slots/Slot0", "component": "InteractablePainting" }, ... ] }
//
// Every entry is a component that is a PaintingSlot.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace bm {

class PaintingContainer;
class PaintingSlot;

class PaintingSlotIndexer : public Behaviour {
public:
    std::vector<Ref<Behaviour>> containers;

    // Fills `containers` with every slot under the indexer's object (itself included,
    // inactive ones too), in scene order.
    void Refresh();

    size_t Count() const { return containers.size(); }
    // The slot at `index`; none when out of range, gone or not a slot.
    PaintingSlot* Slot(size_t index) const;
    // The index of the slot holding `container`, or -1.
    int32_t IndexOf(const PaintingContainer* container) const;
};

} // namespace bm
