#pragma once
// AgentCoroutineState: runs one routine per entry, hosted on the action system; done at
// the late step after the routine has ended. Leaving the state disarms the run: the
// routine itself runs on to its end, but no longer ends the state, and entering again
// starts a fresh run from the beginning.
//
// A routine cannot run on an inactive object: entered while the character's object is
// inactive, or stopped because the object was deactivated, the run starts (again, from the
// beginning) at the first late step after the object is active again. The state is not
// ended instead: that would drop the activity and resume whatever lies below it as if it
// had been done.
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
    // Starts the current run's host, unless the object is inactive (then LateUpdate does).
    void StartRun(Context& context);
    static Routine CoroutineHost(std::shared_ptr<AgentCoroutineState> self, Context* context, unsigned run);
    unsigned run_ = 0; // counts entries; a host only finishes the run it was started for
};

} // namespace bm
