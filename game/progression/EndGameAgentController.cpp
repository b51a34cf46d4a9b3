/*
 * Drives one visitor from the door, through the room and out again, as a single sequence of states
 * pushed in Start. The states in the middle are run by the action system, while the first and last
 * walks switch that system off and move the transform along the scene's path. Visitors share two
 * kinds of lock: the exit's, held during either walk through the door, and each painting's, held
 * while someone is on the way to it or looking at it. Every lock taken here is released by a later
 * step of the same visitor, so a new step that ends the sequence early must release it too.
 */
#include "game/progression/EndGameAgentController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AgentCoroutineState.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/AgentTurnToMatchRotation.h"
#include "game/agents/Exit.h"
#include "game/agents/IdleSpotSelector.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/NavPath.h"
#include "game/agents/WobblingWalk.h"

#include <algorithm>
#include <vector>

namespace bm {

BM_REGISTER_COMPONENT(EndGameAgentController, Behaviour) {}

namespace {

using EndGameStatePtr = AgentActionSystem::StatePtr;

// Walks to a standing spot chosen when the walk begins, not when it was planned.
class EndGameSpotMoveState : public AgentMoveToState {
public:
    // The zero target is only a placeholder; OnEnter replaces it before the base class starts the
    // walk.
    explicit EndGameSpotMoveState(Ref<IdleSpotSelector> selector) : AgentMoveToState(glm::vec3(0.0f)), selector_(selector) {}
    void OnEnter(Context& context) override {
        // Without a selector the target is the visitor's own position, so the walk has nowhere to
        // go and the sequence can move on.
        if (IdleSpotSelector* s = selector_.Get()) target = s->GetSpot();
        else if (NavMeshAgent* agent = context.navAgent.Get()) target = agent->transform()->GetPosition();
        AgentMoveToState::OnEnter(context);
    }

private:
    Ref<IdleSpotSelector> selector_;
};

// Waits while the exit is locked, then locks it and is done.
class EndGameExitQueueState : public AgentActionSystem::State {
public:
    explicit EndGameExitQueueState(Ref<Exit> exit) : exit_(exit) {}
    // Returning true keeps the state current and false ends it. The test and the locking happen in
    // one call with no suspension between them, so two waiting visitors cannot both take the exit.
    // With no exit in the scene the state ends at once.
    bool Update(Context&) override {
        Exit* exit = exit_.Get();
        if (exit && exit->locked) return true;
        if (exit) exit->locked = true;
        return false;
    }

private:
    Ref<Exit> exit_;
};

// Done at its first late step; `onLeave` runs when it is left.
EndGameStatePtr EndGameOneShot(std::function<void()> onLeave) {
    auto state = std::make_shared<AgentCustomState>();
    state->onLateUpdate = CommandB{[](AgentActionSystem::State::Context&, const std::any&) { return false; }, {}};
    state->onLeave = Command{[onLeave = std::move(onLeave)](AgentActionSystem::State::Context&, const std::any&) { onLeave(); }, {}};
    return state;
}

Routine EndGameWait(float seconds) { co_await Seconds{seconds}; }

} // namespace

// --- the stroll ----------------------------------------------------------------------------

bool EndGameAgentController::StrollState::Update(Context&) { return actions > 0; }

// Both update methods give the same answer, so the stroll stays alive while choices remain and
// ends once the count reaches zero.
bool EndGameAgentController::StrollState::LateUpdate(Context&) { return actions > 0; }

// Pushing a choice makes it current in place of the stroll, and OnLeave then counts it. Starting
// from 2: enter and push, leave with 1, enter and push, leave with 0, then enter without pushing
// and finish. One more leave takes the count below zero, which is why the tests use "> 0".
void EndGameAgentController::StrollState::OnEnter(Context& context) {
    if (actions > 0 && context.stateMachine) context.stateMachine->PushObjective(controller->ChooseStrollAction());
}

void EndGameAgentController::StrollState::OnLeave(Context&) { --actions; }

// The length is drawn inside the lambda, when the wait begins, and not when the state is built.
EndGameStatePtr EndGameAgentController::WaitAWhile() {
    return std::make_shared<AgentCoroutineState>([](State::Context&) { return EndGameWait(Random::Range(4.0f, 8.0f)); });
}

EndGameStatePtr EndGameAgentController::MoveToSpot() { return std::make_shared<EndGameSpotMoveState>(spotSelector); }

EndGameStatePtr EndGameAgentController::ChooseStrollAction() {
    // The upper bound is exclusive, so this yields 0, 1 or 2. The index into the free slots below
    // relies on the same rule.
    int choice = Random::Range(0, 3);
    if (choice == 1) {
        std::vector<InteractablePainting*> free;
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
            if (!slot->isLocked) free.push_back(slot);
        if (!free.empty()) {
            InteractablePainting* slot = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
            // Locked at the moment of choosing, before the walk, so that no other visitor picks
            // the same painting while this one is still on the way.
            slot->isLocked = true;
            Ref<InteractablePainting> held(slot);
            return std::make_shared<AgentStateSequence>(std::vector<EndGameStatePtr>{
                std::make_shared<AgentMoveToState>(slot->interactionPoint()),
                std::make_shared<AgentTurnToMatchRotation>(slot->GetInteractionRotation(transform())),
                WaitAWhile(),
                EndGameOneShot([held] {
                    // Runs before the walk to a new spot, so the painting is free again as soon as
                    // the visitor turns away. The Ref covers a slot that has gone in the meantime.
                    if (InteractablePainting* s = held.Get()) s->isLocked = false;
                }),
                MoveToSpot()});
        }
        choice = 2;
    }
    if (choice == 0) return WaitAWhile();
    return std::make_shared<AgentStateSequence>(std::vector<EndGameStatePtr>{MoveToSpot(), WaitAWhile()});
}

// --- the visit -----------------------------------------------------------------------------

void EndGameAgentController::Start() {
    agentActionSystem = GetComponent<AgentActionSystem>();
    spotSelector = GetComponent<IdleSpotSelector>();
    GameObject* exitObject = GameObject::FindWithTag("Exit");
    // A tagged object without an Exit component counts as no exit for locking, but its position is
    // still used as the place to walk to.
    exit = exitObject ? exitObject->GetComponent<Exit>() : nullptr;
    if (!exit) Log::Warning("EndGameAgentController on {}: no exit in the scene; nobody waits for the door", gameObject()->name);
    AgentActionSystem* system = agentActionSystem.Get();
    if (!system) {
        Log::Error("EndGameAgentController on {}: no AgentActionSystem", gameObject()->name);
        return;
    }
    const int actions = Random::Range(5, 18);
    GameObject* self = gameObject();
    // The last step captures the door and the object as its own Refs, so it does not reach through
    // this controller while destroying the object that carries it.
    Ref<Exit> door = exit;
    system->PushObjective(std::make_shared<AgentStateSequence>(std::vector<EndGameStatePtr>{
        std::make_shared<AgentCoroutineState>([this](State::Context&) { return Entrance(); }),
        MoveToSpot(),
        std::make_shared<StrollState>(this, actions),
        MoveToSpot(),
        std::make_shared<EndGameExitQueueState>(door),
        std::make_shared<AgentMoveToState>(exitObject ? exitObject->transform()->GetPosition() : transform()->GetPosition()),
        std::make_shared<AgentCoroutineState>([this](State::Context&) { return Leave(); }),
        EndGameOneShot([door, self = Ref<GameObject>(self)] {
            // The exit is unlocked before the visitor is destroyed, so the next in the queue can
            // go on.
            if (Exit* e = door.Get()) e->locked = false;
            if (GameObject* go = self.Get()) Object::Destroy(go);
        })}));
}

// Checks the lock once a frame, then takes it without suspending in between. The lock is held for
// the whole walk, so visitors coming in and going out do not meet in the doorway.
Routine EndGameAgentController::Entrance() {
    while (exit && exit->locked) co_await NextFrame{};
    if (exit) exit->locked = true;
    co_await WalkPath(false);
    if (exit) exit->locked = false;
}

// Needs no locking of its own: the queue state took the exit earlier, and the final step of the
// sequence gives it back.
Routine EndGameAgentController::Leave() { co_await WalkPath(true); }

// Moves the visitor along the path nodes by hand. Everything else that steers the character is
// switched off first and back on afterwards, in forward order for an entrance and reversed for a
// departure.
Routine EndGameAgentController::WalkPath(bool reverse) {
    std::vector<glm::vec3> nodes;
    if (auto* path = FindObjectOfType<agents::NavPath>())
        for (const Ref<Transform>& node : path->path)
            if (Transform* t = node.Get()) nodes.push_back(t->GetPosition());
    if (reverse) std::reverse(nodes.begin(), nodes.end());
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    if (AgentAnimator* driver = GetComponent<AgentAnimator>()) driver->SetEnabled(false);
    // The walking speed is set by hand, since AgentAnimator is disabled for the length of the
    // walk.
    if (Animator* animator = GetComponentInChildren<Animator>(); animator && nav) animator->SetFloat("Speed", nav->speed);
    if (AgentActionSystem* system = agentActionSystem.Get()) system->SetEnabled(false);
    if (nav) nav->SetEnabled(false);
    co_await agents::WobblingWalk(transform(), std::move(nodes), nav ? nav->speed : 0.0f);
    // Components are looked up again after the wait, because the walk spans many frames and the
    // earlier pointers may no longer be valid.
    if (AgentActionSystem* system = agentActionSystem.Get()) system->SetEnabled(true);
    // Walked out, the visitor is off the navigation mesh: its agent stays off.
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>(); agent && !reverse) agent->SetEnabled(true);
    if (AgentAnimator* driver = GetComponent<AgentAnimator>()) driver->SetEnabled(true);
}

} // namespace bm
