#pragma once
// Command and CommandB: a callback with the value it is called with, as used by
// AgentCustomState. CommandB's callback answers whether the state keeps running.

#include "game/agents/AgentActionSystem.h"

#include <any>
#include <functional>

namespace bm {

struct Command {
    std::function<void(AgentActionSystem::State::Context&, const std::any&)> func;
    std::any value;
};

struct CommandB {
    std::function<bool(AgentActionSystem::State::Context&, const std::any&)> func;
    std::any value;
};

} // namespace bm
