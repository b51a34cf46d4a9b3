#pragma once
// PaintingContainer: the holder inside one wall slot. It parents, orients and hands over the
// painting it holds. Made by the slot when the slot is created, with the slot's transform.
//
//   container.PutPainting(painting);      // tagged "Painting", parented, oriented
//   Painting* p = container.TakePainting(); // tagged "Untagged", detached, forgotten
//
// Main thread only.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace bm {

class Painting;

class PaintingContainer {
public:
    // Local offset along the slot's up axis added to a landscape painting in a slot with two
    // frame models.
    static constexpr float SwitchFrameLift = 0.28f;

    explicit PaintingContainer(Transform* transform);

    Ref<Transform> transform; // the wall slot's transform
    Ref<Painting> painting;   // the painting held, or none

    bool hasPainting() const { return painting.Get() != nullptr; }
    // Tags the painting "Painting", parents it to the slot, holds it and orients it; then
    // tells the scene's AgentSpawner, if there is one, "OnFirstPaintingPlaced".
    void PutPainting(Painting* p);
    // Portrait: local position zero, identity rotation. Landscape: Painting::LandscapeRotator
    // at Painting::LandscapeOffset, lifted by SwitchFrameLift in a slot with two frame models.
    // Then SyncFrameModelWithPainting().
    void UpdatePaintingOrientation();
    // Tags the painting "Untagged", detaches it from any parent (keeping its place in the
    // world), forgets and returns it; none when empty.
    Painting* TakePainting();
    Painting* GetPainting() const { return painting.Get(); }
    // UpgradeFrame() on the painting held, then SyncFrameModelWithPainting().
    void UpgradePaintingFrame();
    // Logs "Painting frame synced"; the slot itself shows the fitting frame model.
    void SyncFrameModelWithPainting();
};

} // namespace bm
