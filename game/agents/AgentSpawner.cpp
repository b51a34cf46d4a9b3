#include "game/agents/AgentSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Reflection.h"
#include "game/agents/AIAgentStorage.h"
#include "game/progression/DayCycle.h"

namespace bm {

BM_REGISTER_COMPONENT(AgentSpawner, Behaviour) {
    t.Field("agentSpawnLocation", &AgentSpawner::agentSpawnLocation);
    t.Field("minSpawnInterval", &AgentSpawner::minSpawnInterval);
    t.Field("maxSpawnInterval", &AgentSpawner::maxSpawnInterval);
    t.Field("baseCustomerCategory", &AgentSpawner::baseCustomerCategory);
    t.Field("firstCustomerCategory", &AgentSpawner::firstCustomerCategory);
    t.Field("secondCustomerCategory", &AgentSpawner::secondCustomerCategory);
    t.Field("customerCapacity", &AgentSpawner::customerCapacity);
    t.Field("criticName", &AgentSpawner::criticName);
    t.Field("taxIcon", &AgentSpawner::taxIcon);
    t.Field("taxAlertTitle", &AgentSpawner::taxAlertTitle);
    t.Field("taxAlertText", &AgentSpawner::taxAlertText);
    t.Field("waitForFirstPainting", &AgentSpawner::waitForFirstPainting);
    t.Field("playerExpenses", &AgentSpawner::playerExpenses);
}

void AgentSpawner::Start() {
    dayCycle = gameObject()->GetComponent<DayCycle>();
    storage = gameObject()->GetComponent<AIAgentStorage>();
}

} // namespace bm
