/*
 * Keeps an interactable registered with the Player between Awake and OnDestroy, and drives its
 * outline. Selection only sets a target value; Update eases the current value towards it and
 * writes it to the renderers gathered in Awake.
 */
#include "game/agents/AgentInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/state/Player.h"


#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(AgentInteractable, Behaviour) {
    t.Field("interactionTransform", &AgentInteractable::interactionTransform);
    t.Field("isLocked", &AgentInteractable::isLocked);
    t.Message("OnAgentInteract", &AgentInteractable::OnAgentInteract);
}

glm::vec3 AgentInteractable::interactionPoint() const {
    return interactionTransform ? interactionTransform->GetPosition() : transform()->GetPosition();
}

// Without a `from`, the view is taken from the world origin.
glm::quat AgentInteractable::GetInteractionRotation(const Transform* from) const {
    if (interactionTransform) return interactionTransform->GetRotation();
    glm::vec3 d = transform()->GetPosition() - (from ? from->GetPosition() : glm::vec3(0.0f));
    float len = glm::length(d);
    // Standing exactly on the interactable gives length 0, which can't be normalised, so the
    // identity rotation is returned instead.
    if (len <= 0.0f || !std::isfinite(len)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(d / len, glm::vec3(0.0f, 1.0f, 0.0f));
}

void AgentInteractable::OnSelectBegin() { highlightTarget = 1.0f; }
void AgentInteractable::OnSelectEnd() { highlightTarget = 0.0f; }
bool AgentInteractable::IsInteractable() const { return !isLocked; }
void AgentInteractable::OnAgentInteract(AgentInteractionContext) {}

void AgentInteractable::TakeRenderersUnder(GameObject* root) {
    renderers.clear();
    if (!root) return;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        // The copy replaces the renderer's pointer, so calling this again copies the copies;
        // renderers without a material are still listed.
        if (r->material) r->material = std::make_shared<Material>(*r->material);
        renderers.emplace_back(r);
    }
}

void AgentInteractable::RegenerateMaterialList() {
    Transform* top = transform();
    while (top->parent()) top = top->parent();
    TakeRenderersUnder(top->gameObject());
}

void AgentInteractable::Awake() {
    RegenerateMaterialList();
    if (Player* p = Player::Instance()) p->CurrentInteractables.emplace_back(this);
}

void AgentInteractable::OnDestroy() {
    // Entries whose object is already gone are cleared out along with this one.
    if (Player* p = Player::Instance())
        std::erase_if(p->CurrentInteractables, [this](const Ref<AgentInteractable>& r) { return !r || r.Get() == this; });
}

void AgentInteractable::Update() {
    // With a frame of 0.02 s the factor is 0.1, so a fade from 0 to 1 goes 0.1, 0.19, 0.271: fast
    // at first, then slower.
    currentHighlight += (highlightTarget - currentHighlight) * (Time::deltaTime * 5.0f);
    for (const Ref<MeshRenderer>& r : renderers)
        if (r) r->SetOutlineStrength(currentHighlight);
}

} // namespace bm
