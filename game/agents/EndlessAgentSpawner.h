#pragma once
// EndlessAgentSpawner: the spawner of the endless mode. It starts spawning as soon as it starts
// (no painting needed) and its fresh lists draw on the categories of `customerPool`.

#include "game/agents/AgentSpawner.h"

#include <string>
#include <vector>

namespace bm {

class EndlessAgentSpawner : public AgentSpawner {
public:
    std::vector<std::string> customerPool; // the categories the endless mode brings in

    void Start() override;
    // The customers of any pool category who are not present, in random order.
    std::deque<std::string> GetFreshCustomerList() override;
};

} // namespace bm
