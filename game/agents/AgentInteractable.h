#pragma once
// AgentInteractable: base of the scene objects the main character can point at and use (the
// easel, the wall slots, the register, the bed). It gives each an interaction point and
// facing, an outline highlight that follows selection, a lock, and OnAgentInteract, through
// which the object appends its own states to the character's interaction queue.
//
//   selected:   OnSelectBegin()  → the outline fades in (highlightTarget 1)
//   deselected: OnSelectEnd()    → it fades out
//   used:       "OnAgentInteract" with an AgentInteractionContext → OnAgentInteract(context)
//
// The outline of every renderer in `renderers` is set each frame to currentHighlight, which
// moves towards highlightTarget by the factor (frame time × 5). Each of those renderers gets
// its own copy of its material, so that a highlight never shows on objects sharing it.
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/AgentInteractionContext.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace bm {

class AgentInteractable : public Behaviour {
public:
    // --- editor fields -----------------------------------------------------------------------
    Ref<Transform> interactionTransform; // where the user stands and faces; may be absent
    bool isLocked = false;                // locked: cannot be used (progression, the ending)

    // --- state -------------------------------------------------------------------------------
    std::vector<Ref<MeshRenderer>> renderers; // whose outline is driven
    float highlightTarget = 0.0f;
    float currentHighlight = 0.0f;

    // The position of interactionTransform, or the interactable's own.
    glm::vec3 interactionPoint() const;
    // The rotation of interactionTransform; without one, looking from `from` towards the
    // interactable (world up as up).
    glm::quat GetInteractionRotation(const Transform* from) const;

    virtual void OnSelectBegin();
    void OnSelectEnd();
    virtual bool IsInteractable() const;
    // Appends this interactable's states to context.actionQueue; the base adds nothing.
    virtual void OnAgentInteract(AgentInteractionContext context);
    // Base: every renderer under the topmost ancestor of this object.
    virtual void RegenerateMaterialList();

    // RegenerateMaterialList, then joins the Player's CurrentInteractables.
    void Awake() override;
    // Leaves the Player's CurrentInteractables.
    void OnDestroy() override;
    // The highlight step.
    void Update() override;

protected:
    // Takes every renderer under `root` (inactive ones too), each with its own material.
    void TakeRenderersUnder(GameObject* root);
};

} // namespace bm
