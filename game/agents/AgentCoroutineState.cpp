#include "game/agents/AgentCoroutineState.h"

#include "engine/core/GameObject.h"

namespace bm {

AgentCoroutineState::AgentCoroutineState(Factory factory) : action(std::move(factory)) {}

AgentCoroutineState::AgentCoroutineState() : action([this](Context& c) { return Coroutine(c); }) {}

bool AgentCoroutineState::LateUpdate(Context& context) {
    // A run refused or stopped while the object was inactive starts now.
    if (!finished && !routine.IsRunning()) StartRun(context);
    return !finished;
}

void AgentCoroutineState::OnEnter(Context& context) {
    finished = false;
    ++run_;
    routine = {};
    StartRun(context);
}

void AgentCoroutineState::StartRun(Context& context) {
    if (!context.stateMachine->gameObject()->activeInHierarchy()) return;
    auto self = std::static_pointer_cast<AgentCoroutineState>(shared_from_this());
    routine = context.stateMachine->StartRoutine(CoroutineHost(self, &context, run_));
}

void AgentCoroutineState::OnLeave(Context&) {
    finished = true;
    // The engine stops an awaited routine together with its awaiter, so the host is not
    // stopped: moving on to a new run disarms it and the routine still runs to its end.
    ++run_;
}

Routine AgentCoroutineState::Coroutine(Context&) { co_await NextFrame{}; }

Routine AgentCoroutineState::CoroutineHost(std::shared_ptr<AgentCoroutineState> self, Context* context, unsigned run) {
    if (self->action) co_await self->action(*context);
    if (self->run_ == run) self->finished = true;
}

} // namespace bm
