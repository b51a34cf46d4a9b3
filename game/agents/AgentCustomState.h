#pragma once
// AgentCustomState: a state made of callbacks. Each step calls its command and returns
// the answer (true without a command); enter and leave call theirs if set. Without any
// command the state never ends by itself (used to freeze or pause a character).

#include "game/agents/AgentActionSystem.h"
#include "game/agents/Command.h"

#include <optional>

namespace bm {

class AgentCustomState : public AgentActionSystem::State {
public:
    std::optional<CommandB> onUpdate, onFixedUpdate, onLateUpdate;
    std::optional<Command> onEnter, onLeave;

    bool Update(Context& context) override;
    bool FixedUpdate(Context& context) override;
    bool LateUpdate(Context& context) override;
    void OnEnter(Context& context) override;
    void OnLeave(Context& context) override;
};

} // namespace bm
