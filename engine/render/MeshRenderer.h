#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same game object with its material,
// for every camera whose culling mask holds the object's layer, while the renderer is
// enabled and the object active.
//
//   scene file: { "type": "MeshRenderer", "material": "Materials/Wall" }
//
// The material is shared with whoever else holds it; give an object its own copy with
//   renderer->material = std::make_shared<Material>(*renderer->material);
// Highlighting: materials of the "Standard" shader draw an outline while their float
// "_OutlineStrength" is above 0 (see SetOutlineStrength).

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace bm {

class MeshRenderer : public Behaviour {
public:
    ~MeshRenderer() override;

    std::shared_ptr<Material> material;

    // The layer of the game object (for culling masks).
    int layer() const;
    // Sets "_OutlineStrength" on this renderer's material.
    void SetOutlineStrength(float strength);

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();
};

} // namespace bm
