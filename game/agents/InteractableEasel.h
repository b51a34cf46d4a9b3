#pragma once
// InteractableEasel: the easel. Using it queues an AgentInteractionState that opens the easel
// screen; the screen ends the session through that state's OnFinished with a
// CompletionResult. A result naming a wall slot walks the artist there and opens the slot's
// inspection (PayForwardState); without one the game is saved.
//
// Without an easel screen (no UI, or no CanvasPainterUI on panel EASEL) the interaction
// state logs an error and finishes at once, so the artist is never stuck at the easel.
//
// The easel holds at most one Painting, as its child: StartNewPainting replaces it,
// TakeCurrentPainting hands it to the wall.

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/InteractablePainting.h"

#include <memory>

namespace bm {

class InteractablePainting;
class Painting;

class InteractableEasel : public AgentInteractable {
public:
    struct CompletionResult {
        Ref<InteractablePainting> paintingPlacementLocation; // where the painting went, or none
    };

    // One session at the easel, in the character's interaction queue.
    class AgentInteractionState : public AgentActionSystem::State {
    public:
        // The last step of a placement: the artist stands at the slot; hands it over.
        class PayForwardState : public AgentActionSystem::State {
        public:
            Ref<InteractablePainting> target;
            AgentInteractionContext iContext;

            PayForwardState(InteractablePainting* slot, AgentInteractionContext context)
                : target(slot), iContext(std::move(context)) {}
            // Navigation agent off, obstacle on, "OnAgentInteract" to the slot; done.
            bool LateUpdate(Context& context) override;
        };

        AgentInteractionContext iContext;
        Ref<InteractableEasel> easel;
        bool finished = false;

        AgentInteractionState(AgentInteractionContext context, InteractableEasel* e)
            : iContext(std::move(context)), easel(e) {}

        void OnEnter(Context& context) override;
        bool LateUpdate(Context& context) override;
        // The session's end. With a slot: the slot is made busy and the walk to it, the turn
        // and the hand-over are queued; without: the game is saved.
        void OnFinished(const CompletionResult& result);
    };

    // --- editor fields -----------------------------------------------------------------------
    Ref<Transform> camPlacementPoint;        // the camera's view when the painting goes to the wall
    std::shared_ptr<Mesh> canvasMesh;        // of a new canvas
    std::shared_ptr<Material> canvasMaterial;

    // --- state -------------------------------------------------------------------------------
    Ref<Painting> painting;                  // on the easel now, or none
    Event<> onPlayerInteract;                // a session at the easel starts
    bool onceInteracted = false;             // set by the first StartNewPainting
    bool hasBeenEntered = false;             // a session has been entered

    const std::shared_ptr<Mesh>& CanvasMesh() const { return canvasMesh; }
    const std::shared_ptr<Material>& CanvasMaterial() const { return canvasMaterial; }

    // False once a painting was started; otherwise highlights and returns true.
    bool DoHighlight();
    // Replaces any painting on the easel with a new empty one at the easel's origin.
    void StartNewPainting();
    // Destroys every Painting among the easel's children.
    void TrashCurrentPainting();
    // Hands over the painting (detached, no parent) and forgets it; none when empty.
    Painting* TakeCurrentPainting();

    void OnAgentInteract(AgentInteractionContext context) override;
};

} // namespace bm
