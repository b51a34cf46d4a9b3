/*
 * Keeps slots as Behaviour references and casts them back to PaintingSlot on lookup, so a slot
 * index is simply a position in `containers`.
 */
#include "game/painting/PaintingSlotIndexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/painting/PaintingSlot.h"

namespace bm {

BM_REGISTER_COMPONENT(PaintingSlotIndexer, Behaviour) { t.Field("containers", &PaintingSlotIndexer::containers); }

void PaintingSlotIndexer::Refresh() {
    containers.clear();
    World::VisitSubtree(gameObject(), true, [this](GameObject* go) {
        // The list holds Behaviour references, so a component must be both a Behaviour and a
        // PaintingSlot to enter it.
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<PaintingSlot*>(b) && !b->IsDestroying())
                containers.emplace_back(b);
    });
}

PaintingSlot* PaintingSlotIndexer::Slot(size_t index) const {
    return index < containers.size() ? dynamic_cast<PaintingSlot*>(containers[index].Get()) : nullptr;
}

int32_t PaintingSlotIndexer::IndexOf(const PaintingContainer* container) const {
    // An entry that no longer yields a slot is passed over but still counts, so later slots keep
    // their index.
    for (size_t i = 0; i < containers.size(); ++i)
        if (PaintingSlot* slot = Slot(i); slot && &slot->GetContainer() == container) return static_cast<int32_t>(i);
    return -1;
}

} // namespace bm
