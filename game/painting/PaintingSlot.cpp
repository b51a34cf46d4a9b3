/*
 * Finds the slot interface on an object by casting its components in order, passing over any
 * already being destroyed.
 */
#include "game/painting/PaintingSlot.h"

#include "engine/core/GameObject.h"

namespace bm {

PaintingSlot* PaintingSlot::Of(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* slot = dynamic_cast<PaintingSlot*>(c.get()); slot && !c->IsDestroying()) return slot;
    return nullptr;
}

} // namespace bm
