#pragma once
// MainCharacterController: the artist, the one character the player steers. The pointer on the
// floor ("Walkable") walks there; on an interactable ("Interactable") walks to it, turns to it
// and uses it. Lives on the character's object beside its AgentActionSystem, NavMeshAgent and
// NavMeshObstacle (the obstacle is on while the artist stands at an interactable).
//
// Stack of the character's action system:
//   AgentControlledMoveState      always at the bottom; reads the pointer, walks
//   [turn, AgentInteractionState] pushed on arrival at an interactable; the interaction
//                                 state hosts the AgentActionQueue the interactable fills
// The move state ignores the pointer for the first 10 in-game minutes after it is built
// (the day cycle's delayed event clears `frozen`).
//
// When created the controller swaps in the chosen avatar's model (AvatarSelection); an avatar
// it has no model for keeps the scene's model. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/agents/AgentActionQueue.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractionContext.h"
#include "game/platform/AvatarSelection.h"
#include "game/progression/DayCycleEvent.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

class AgentInteractable;

class MainCharacterController : public Behaviour {
public:
    using AgentActionQueue = bm::AgentActionQueue;

    static constexpr int FrozenMinutes = 10;
    // The farthest a destination may lie from the navigation mesh.
    static constexpr float MaxNavMeshDistance = 1.0f;
    // Closer than this to the target counts as arrived.
    static constexpr float ArrivalDistance = 0.1f;

    // The player's walking and pointing.
    class AgentControlledMoveState : public AgentActionSystem::State {
    public:
        glm::vec3 target{0.0f};
        Ref<Transform> interactable;
        bool targetDirty = false;
        Ref<AgentInteractable> currentlySelected;
        Ref<AgentInteractable> currentlyMovingTo;
        bool frozen = true;
        bool isActiveState = false;

        // A plain walk to `point`.
        void SetTarget(const glm::vec3& point);
        // A walk to `t`: its interaction point if it is an interactable, else its position.
        void SetTarget(Transform* t);
        // The day cycle's unfreeze.
        void DelayedEnable(const DayCycleEvent::Context& context);

        void OnEnter(Context& context) override;
        void OnLeave(Context& context) override;
        bool Update(Context& context) override;

    private:
        void UpdateInput();
    };

    // Using one interactable: sends it "OnAgentInteract" and runs the queue it filled; ends
    // five frames after the queue is done.
    class AgentInteractionState : public AgentActionSystem::State {
    public:
        Ref<Transform> interactable;
        std::shared_ptr<AgentActionQueue> actionQueue = std::make_shared<AgentActionQueue>();
        bool finished = false;
        int32_t tick = 0;

        explicit AgentInteractionState(Transform* target) : interactable(target) {}

        void OnEnter(Context& context) override;
        bool Update(Context& context) override;
        bool FixedUpdate(Context& context) override;
        bool LateUpdate(Context& context) override;
        void OnLeave(Context& context) override;

    private:
        bool interacted_ = false; // "OnAgentInteract" is sent once, not again when uncovered
    };

    Ref<AgentActionSystem> agentActionSystem;
    std::shared_ptr<AgentControlledMoveState> movementController;

    // The artist is not busy: the move state is current.
    bool isIdle() const { return movementController && movementController->isActiveState; }

    // The template of an avatar's model, or empty for the scene's own model (Brushmonger) and
    // for values without one.
    static std::string AvatarTemplate(AvatarSelection::Avatar avatar);

    // The avatar swap.
    void Awake() override;
    // Builds and pushes the move state, asks the day cycle to unfreeze it, registers with the Player.
    void Start() override;

private:
    void SwapAvatar();
};

} // namespace bm
