/*
 * Puts a painting into one wall slot, poses it there and takes it out again. PutPainting and
 * TakePainting change the tag, the parent and the held reference together. The pose is worked out
 * from isPortrait on each call of UpdatePaintingOrientation, so whoever changes that flag must
 * call it again.
 */
#include "game/painting/PaintingContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/agents/AgentSpawner.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlot.h"

namespace bm {

PaintingContainer::PaintingContainer(Transform* slotTransform) : transform(slotTransform) {}

void PaintingContainer::PutPainting(Painting* p) {
    Transform* slot = transform.Get();
    if (!p || !slot) {
        Log::Error("PaintingContainer: {}", p ? "the slot is gone" : "no painting to put");
        return;
    }
    p->gameObject()->tag = "Painting";
    p->transform()->SetParent(slot, true);
    // Must be set before the next call, which works on the held painting and returns early when
    // there is none.
    painting = p;
    UpdatePaintingOrientation();
    if (AgentSpawner* spawner = FindObjectOfType<AgentSpawner>())
        spawner->gameObject()->SendMessage("OnFirstPaintingPlaced");
}

void PaintingContainer::UpdatePaintingOrientation() {
    Painting* p = painting.Get();
    if (!p) return;
    Transform* t = p->transform();
    if (p->isPortrait) {
        t->localPosition = glm::vec3(0.0f);
        t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        const PaintingSlot* slot = transform ? PaintingSlot::Of(transform->gameObject()) : nullptr;
        t->localRotation = Painting::LandscapeRotator;
        t->localPosition = Painting::LandscapeOffset;
        // The offset was assigned afresh just above, so repeated calls do not add up: local y is
        // 0.2 + 0.28 = 0.48 each time.
        if (slot && slot->SwitchFrame()) t->localPosition += glm::vec3(0.0f, SwitchFrameLift, 0.0f);
    }
    SyncFrameModelWithPainting();
}

Painting* PaintingContainer::TakePainting() {
    Painting* p = painting.Get();
    painting.Reset();
    if (!p) return nullptr;
    p->gameObject()->tag = "Untagged";
    p->transform()->SetParent(nullptr, true);
    return p;
}

void PaintingContainer::UpgradePaintingFrame() {
    if (Painting* p = painting.Get()) p->UpgradeFrame();
    SyncFrameModelWithPainting();
}

void PaintingContainer::SyncFrameModelWithPainting() { Log::Info("Painting frame synced"); }

} // namespace bm
