#pragma once
// AgentCoroutineState: runs one routine per entry, hosted on the action system; done at
// the late step after the routine has ended. Leaving the state disarms the run: the
// routine itself runs on to its end, but no longer ends the state, and entering again
// starts a fresh run from the beginning.
//
// Either pass a factory, or derive and override Coroutine (the default waits one frame).

#include "engine/core/Routine.h"
#include "game/agents/AgentActionSystem.h"

#include <functional>

namespace bm {

class AgentCoroutineState : public AgentActionSystem::State {
public:
    using Factory = std::function<Routine(Context&)>;

    RoutineHandle routine; // the hosting routine of the current run
    bool finished = false;
    Factory action;

    explicit AgentCoroutineState(Factory factory);
    AgentCoroutineState();

    bool LateUpdate(Context& context) override;
    void OnEnter(Context& context) override;
    void OnLeave(Context& context) override;
    virtual Routine Coroutine(Context& context);

private:
    static Routine CoroutineHost(std::shared_ptr<AgentCoroutineState> self, Context* context, unsigned run);
    unsigned run_ = 0; // counts entries; a host only finishes the run it was started for
};

} // namespace bm
