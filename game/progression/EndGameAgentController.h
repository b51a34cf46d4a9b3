#pragma once
// EndGameAgentController: one visitor of the ending, added to a catalogue character at run
// time. On its first frame it gives the character one objective, a sequence of:
//
//   entrance walk (wobbling, along the scene's NavPath, holding the exit lock)
//   → a standing spot → the stroll → a standing spot → wait for the exit and lock it
//   → the exit → leaving walk (the path in reverse) → unlock the exit, destroy the visitor
//
// The stroll makes 5 to 17 choices; each time it is current it pushes one of three at random:
// wait 4 to 8 s; look at a painting (lock an unlocked wall slot, walk there, face it, wait
// 4 to 8 s, unlock it, a new standing spot; with no slot free, the third choice); or walk to a
// new standing spot and wait 4 to 8 s. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/AgentActionSystem.h"

#include <memory>

namespace bm {

class Exit;
class IdleSpotSelector;

class EndGameAgentController : public Behaviour {
public:
    using State = AgentActionSystem::State;

    // The stroll: see above. `actions` counts down as pushed choices take over.
    class StrollState : public State {
    public:
        explicit StrollState(EndGameAgentController* owner, int actionCount) : controller(owner), actions(actionCount) {}
        EndGameAgentController* controller;
        int actions;
        bool Update(Context& context) override;
        bool LateUpdate(Context& context) override;
        void OnEnter(Context& context) override;
        void OnLeave(Context& context) override;
    };

    Ref<AgentActionSystem> agentActionSystem;
    Ref<IdleSpotSelector> spotSelector;
    Ref<Exit> exit;

    // One of the stroll's three choices at random, as the objective to push.
    AgentActionSystem::StatePtr ChooseStrollAction();

    void Start() override;

private:
    Routine Entrance();
    Routine Leave();
    Routine WalkPath(bool reverse);
    AgentActionSystem::StatePtr MoveToSpot();
    AgentActionSystem::StatePtr WaitAWhile();
};

} // namespace bm
