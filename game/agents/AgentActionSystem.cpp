/*
 * Runs a stack of states of which only the top one is updated. Update, FixedUpdate and LateUpdate
 * collect the top state's wish to end in shouldPopState, and LateUpdate then pops it, re-enters
 * the state below and carries out the queued pushes. PushObjective merely queues, while the two
 * Stop methods change the stack at once. A state can therefore be entered and left several times
 * before it is finally removed.
 */
#include "game/agents/AgentActionSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AgentAnimator.h"
#include "game/state/Player.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(AgentActionSystem, Behaviour) {}

// True means carry on, so a state that overrides just one of the three passes is ended by that
// pass alone.
bool AgentActionSystem::State::Update(Context&) { return true; }
bool AgentActionSystem::State::FixedUpdate(Context&) { return true; }
bool AgentActionSystem::State::LateUpdate(Context&) { return true; }
void AgentActionSystem::State::OnEnter(Context&) {}
void AgentActionSystem::State::OnLeave(Context&) {}

void AgentActionSystem::Awake() {
    if (Player* p = Player::Instance()) p->CurrentActionSystems.push_back(this);
}

void AgentActionSystem::Start() {
    // States may hold the context already (a stop before Start): keep the object, refresh its agent.
    EnsureContext().navAgent = GetComponent<NavMeshAgent>();
    if (!GetComponent<AgentAnimator>()) gameObject()->AddComponent<AgentAnimator>();
}

AgentActionSystem::State::Context& AgentActionSystem::EnsureContext() {
    // Created on first use and then kept, so every hook call receives the same context object.
    if (!stateContext) {
        stateContext = std::make_shared<State::Context>();
        stateContext->navAgent = GetComponent<NavMeshAgent>();
        stateContext->stateMachine = this;
    }
    return *stateContext;
}

void AgentActionSystem::OnDestroy() {
    if (Player* p = Player::Instance()) std::erase(p->CurrentActionSystems, this);
}

void AgentActionSystem::PushObjective(StatePtr state) {
    if (!state) {
        Log::Warning("AgentActionSystem \"{}\": ignoring a push of no state", gameObject()->name);
        return;
    }
    addedObjectives.push_back({std::move(state), [this](const StatePtr& s) { Push(s); }});
}

void AgentActionSystem::Push(const StatePtr& state) {
    if (!objectives.empty()) {
        // This copy keeps the state alive through its hook, even if the hook takes it off the
        // stack.
        StatePtr top = objectives.back();
        top->OnLeave(EnsureContext());
    }
    objectives.push_back(state);
    state->OnEnter(EnsureContext());
    // Any wish to end belonged to the previous top; the new one must not be popped for it.
    shouldPopState = false;
}

void AgentActionSystem::Update() {
    if (objectives.empty()) return;
    StatePtr top = objectives.back();
    // The call stands left of the || so that it runs even when a pop is already due; the old flag
    // on the right keeps an earlier wish from being lost.
    shouldPopState = !top->Update(EnsureContext()) || shouldPopState;
}

void AgentActionSystem::FixedUpdate() {
    if (objectives.empty()) return;
    StatePtr top = objectives.back();
    shouldPopState = !top->FixedUpdate(EnsureContext()) || shouldPopState;
}

void AgentActionSystem::LateUpdate() {
    if (!objectives.empty()) {
        StatePtr top = objectives.back();
        shouldPopState = !top->LateUpdate(EnsureContext()) || shouldPopState;
        if (shouldPopState) {
            StatePtr popped = objectives.back();
            // Removed before its OnLeave, so code called from there already sees the stack without
            // it.
            objectives.pop_back();
            popped->OnLeave(EnsureContext());
            if (!objectives.empty()) {
                StatePtr below = objectives.back();
                below->OnEnter(EnsureContext());
            }
            shouldPopState = false;
        }
    }
    // Pushes made while these run (from OnEnter or OnLeave) join the queue and run here too.
    while (!addedObjectives.empty()) {
        // Taken off the queue before it runs, as the action may append more. With A and B queued
        // together, A is entered, left again when B covers it, and re-entered once B ends.
        StateCommand cmd = std::move(addedObjectives.front());
        addedObjectives.pop_front();
        cmd.action(cmd.obj);
    }
}

void AgentActionSystem::StopCurrentObjective(bool byTheBook) {
    if (objectives.empty()) return;
    StatePtr top = objectives.back();
    objectives.pop_back();
    // Without byTheBook the state just vanishes: it gets no OnLeave, and the one below gets no
    // OnEnter.
    if (!byTheBook) return;
    top->OnLeave(EnsureContext());
    if (!objectives.empty()) {
        StatePtr below = objectives.back();
        below->OnEnter(EnsureContext());
    }
    shouldPopState = false;
}

void AgentActionSystem::StopAllObjectives(bool byTheBook) {
    while (!objectives.empty()) {
        StatePtr top = objectives.back();
        objectives.pop_back();
        if (byTheBook) {
            top->OnLeave(EnsureContext());
            if (!objectives.empty()) {
                StatePtr below = objectives.back();
                // Each uncovered state is entered briefly before its own turn to leave: [A, B]
                // gives B's OnLeave, A's OnEnter, A's OnLeave. Pushes still waiting in
                // addedObjectives are not dropped here.
                below->OnEnter(EnsureContext());
            }
        }
    }
    shouldPopState = false;
}

} // namespace bm
