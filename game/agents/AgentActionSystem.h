#pragma once
// AgentActionSystem: the stack of activities of one character. The top state is what the
// character does now; a state that reports done is popped and the one below resumes.
//
//   system->PushObjective(std::make_shared<AgentMoveToState>(spot));
//
// Pushes are queued and carried out at the end of this system's next late step, so a
// state pushed during a frame is entered then and gets its first Update next frame.
// The top state's Update, FixedUpdate and LateUpdate run in this component's own steps;
// any of them returning false sets the pop flag, acted on in the late step. While the
// component is disabled nothing runs and queued pushes wait; routines hosted on it go on.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace bm {

class NavMeshAgent;

class AgentActionSystem : public Behaviour {
public:
    // Base of every agent state. States are shared: a stack, a sequence and their creator
    // may hold the same one. Each operation gets the owning system's context.
    class State : public std::enable_shared_from_this<State> {
    public:
        // What the states of one system share.
        class Context {
        public:
            Ref<NavMeshAgent> navAgent;          // on the character's object; may be empty
            AgentActionSystem* stateMachine = nullptr;
        };

        virtual ~State() = default;
        // Each step returns true to keep running, false when done.
        virtual bool Update(Context& context);
        virtual bool FixedUpdate(Context& context);
        virtual bool LateUpdate(Context& context);
        // Each time the state becomes current (pushed, or uncovered).
        virtual void OnEnter(Context& context);
        // Each time it stops being current (removed, or covered by a push).
        virtual void OnLeave(Context& context);
    };
    using StatePtr = std::shared_ptr<State>;

    struct StateCommand {
        StatePtr obj;
        std::function<void(const StatePtr&)> action;
    };

    std::vector<StatePtr> objectives;          // the stack; back() is the top
    std::deque<StateCommand> addedObjectives;  // pushes requested since the last late step
    bool shouldPopState = false;
    std::shared_ptr<State::Context> stateContext; // made in Start, or by a stop before Start

    // Queues `state` to become current at the end of the next late step. A null state is
    // ignored with a warning.
    void PushObjective(StatePtr state);
    // Removes the top at once; byTheBook leaves it and enters the state below.
    void StopCurrentObjective(bool byTheBook);
    // Removes every state at once, top first; byTheBook leaves each and enters the next.
    void StopAllObjectives(bool byTheBook);
    // The current state, or null.
    State* CurrentState() const { return objectives.empty() ? nullptr : objectives.back().get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Push(const StatePtr& state);
    // The context, made on first use: a stop may leave and enter states before Start.
    State::Context& EnsureContext();
};

} // namespace bm
