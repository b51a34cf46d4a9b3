/*
 * Keeps one list of the enabled renderers: OnEnable appends, OnDisable and the destructor remove,
 * and Enabled returns the live list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace bm {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

int MeshRenderer::layer() const { return gameObject()->layer; }

void MeshRenderer::SetOutlineStrength(float strength) {
    if (material) material->SetFloat("_OutlineStrength", strength);
}

void MeshRenderer::OnEnable() {
    auto& all = Registry();
    // Enabling twice must not list a renderer twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void MeshRenderer::OnDisable() { std::erase(Registry(), this); }

// Removes the pointer even if OnDisable did not run; erasing an absent one does nothing.
MeshRenderer::~MeshRenderer() { std::erase(Registry(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Registry(); }

BM_REGISTER_COMPONENT(MeshRenderer, Behaviour) { t.Field("material", &MeshRenderer::material); }

} // namespace bm
