/*
 * Forwards each operation of the state to its optional command through two Run overloads, one for
 * commands that answer and one for those that don't.
 */
#include "game/agents/AgentCustomState.h"

namespace bm {

namespace {
bool Run(const std::optional<CommandB>& c, AgentActionSystem::State::Context& context) {
    // A missing command and one whose func is empty count the same: the step answers true, so the
    // state keeps running.
    return c && c->func ? c->func(context, c->value) : true;
}
void Run(const std::optional<Command>& c, AgentActionSystem::State::Context& context) {
    if (c && c->func) c->func(context, c->value);
}
} // namespace

bool AgentCustomState::Update(Context& context) { return Run(onUpdate, context); }
bool AgentCustomState::FixedUpdate(Context& context) { return Run(onFixedUpdate, context); }
bool AgentCustomState::LateUpdate(Context& context) { return Run(onLateUpdate, context); }
void AgentCustomState::OnEnter(Context& context) { Run(onEnter, context); }
void AgentCustomState::OnLeave(Context& context) { Run(onLeave, context); }

} // namespace bm
