#pragma once
// InteractablePainting: one wall slot. It holds at most one painting in its container, is what
// customers stand in front of, and opens the painting inspector for the player.
//
//   "OnAgentBeginInteract" / "OnAgentEndInteract"  someone commits to the slot / leaves it
//   "OnAgentInteract" (player only)                queues the inspection (PlayerInteractionState)
//
// A slot is interactable while it holds a painting, nobody is using it and it is not locked.
// With `switchFrame` it has two frame models and UpdateFrame shows the one that fits the
// painting. Its outline covers every renderer under its parent (its own piece of wall).

#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractable.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/PaintingSlot.h"

namespace bm {

class Painting;

class InteractablePainting : public AgentInteractable, public PaintingSlot {
public:
    // The player's inspection of the slot. Until the painting inspector exists it logs an
    // error and finishes at once, leaving the slot free.
    class PlayerInteractionState : public AgentActionSystem::State {
    public:
        AgentInteractionContext iContext;
        Ref<InteractablePainting> painting;
        bool finished = false;

        PlayerInteractionState(AgentInteractionContext context, InteractablePainting* slot)
            : iContext(std::move(context)), painting(slot) {}

        void OnEnter(Context& context) override;
        bool LateUpdate(Context& context) override;
        // The inspector's completion: asks for a save, frees the slot, finishes.
        void OnFinished();
    };

    // --- editor fields -----------------------------------------------------------------------
    Ref<Transform> cameraViewPoint;   // where the camera goes while the slot is inspected
    bool switchFrame = false;         // two frame models: portraitFrame and landscapeFrame
    Ref<GameObject> portraitFrame;
    Ref<GameObject> landscapeFrame;

    // --- state -------------------------------------------------------------------------------
    PaintingContainer container{nullptr}; // made with the slot's transform when it is created
    bool isSomeoneInteracting = false;

    // With switchFrame: no painting or a portrait one shows portraitFrame, a landscape one
    // landscapeFrame. Without it, nothing.
    void UpdateFrame(const Painting* painting) override;
    void OnAgentBeginInteract() { isSomeoneInteracting = true; }
    void OnAgentEndInteract() { isSomeoneInteracting = false; }

    // PaintingSlot
    PaintingContainer& GetContainer() override { return container; }
    bool SwitchFrame() const override { return switchFrame; }

    bool IsInteractable() const override;
    void OnAgentInteract(AgentInteractionContext context) override;
    void RegenerateMaterialList() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace bm
