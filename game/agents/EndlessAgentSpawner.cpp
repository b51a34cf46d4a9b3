/*
 * Begins spawning customers on start and supplies the lists they come from. A fresh list is made
 * by collecting the stored names that fit a pool category, removing those already present and
 * shuffling the rest.
 */
#include "game/agents/EndlessAgentSpawner.h"

#include "engine/core/Reflection.h"
#include "game/agents/AIAgentStorage.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(EndlessAgentSpawner, AgentSpawner) { t.Field("customerPool", &EndlessAgentSpawner::customerPool); }

void EndlessAgentSpawner::Start() {
    AgentSpawner::Start();
    StartCustomerSpawning();
}

std::deque<std::string> EndlessAgentSpawner::GetFreshCustomerList() {
    AIAgentStorage* catalogue = storage.Get();
    // Without a storage there is nothing to choose from. An empty `customerPool` also yields no
    // candidates, since `any_of` over nothing is false.
    if (!catalogue) return {};
    std::vector<std::string> candidates = catalogue->ListMatchingAgents([this](const std::string& n) {
        return std::any_of(customerPool.begin(), customerPool.end(), [&](const std::string& c) { return IsOfCategory(n, c); });
    });
    const std::vector<std::string> present = PresentCustomers();
    std::erase_if(candidates, [&](const std::string& n) { return std::find(present.begin(), present.end(), n) != present.end(); });
    return Shuffled(candidates);
}

} // namespace bm
