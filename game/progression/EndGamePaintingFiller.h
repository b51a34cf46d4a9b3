#pragma once
// EndGamePaintingFiller: on the ending's first frame, hangs the paintings the player sold
// during the game on the gallery's walls: the scene's wall slots in their search order, the
// sold-painting history in a random order, one painting per slot until either runs out. Every
// slot left empty is locked, so that no visitor walks up to a bare wall. The history is read,
// not changed. Main thread.

#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

class Material;
class Mesh;

class EndGamePaintingFiller : public Behaviour {
public:
    // --- editor fields -----------------------------------------------------------------------
    std::shared_ptr<Mesh> paintingMesh;         // what the hung paintings are drawn on
    std::shared_ptr<Material> paintingMaterial; // their base material

    void Start() override;
};

} // namespace bm
