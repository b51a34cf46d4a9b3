/*
 * Keeps the ending supplied with visitors from a coroutine begun in Start. Each pass matches a
 * name fragment against the catalogue, builds a visitor from one of the matches and then pauses.
 * Building one strips the catalogue character of its customer behaviour and adds an
 * EndGameAgentController, which takes over from there; the spawner keeps no list of those it has
 * sent.
 */
#include "game/progression/EndGameAgentSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/IdleSpotSelector.h"
#include "game/progression/EndGameAgentController.h"

namespace bm {

BM_REGISTER_COMPONENT(EndGameAgentSpawner, Behaviour) {
    t.Field("agentSpawnLocation", &EndGameAgentSpawner::agentSpawnLocation);
    t.Field("agentSpawnInterval", &EndGameAgentSpawner::agentSpawnInterval);
    t.Field("agentSpawnOrder", &EndGameAgentSpawner::agentSpawnOrder);
}

namespace {

// The critic's controller lives with the story's code; it is removed by its registered name
// and simply not found where that type does not exist.
constexpr const char* kProgressionVisitorType = "ProgressionAgentController";

template <typename T> void EndGameRemoveEvery(GameObject* go) {
    for (T* c : go->GetComponents<T>()) Object::Destroy(c);
}

} // namespace

void EndGameAgentSpawner::Start() {
    storage = GetComponent<AIAgentStorage>();
    if (!storage) Log::Error("EndGameAgentSpawner on {}: no AIAgentStorage on the same object; nobody comes", gameObject()->name);
    spawning = StartRoutine(SpawnLoop());
}

EndGameAgentController* EndGameAgentSpawner::CreateEndGameController(const std::string& name) {
    AIAgentStorage* catalogue = storage.Get();
    GameObject* visitor = catalogue ? catalogue->InstantiateAgent(name) : nullptr;
    if (!visitor) return nullptr;
    EndGameRemoveEvery<AICustomerController>(visitor);
    EndGameRemoveEvery<AICustomerPersona>(visitor);
    while (Component* critic = visitor->GetComponent(kProgressionVisitorType)) Object::Destroy(critic);
    // The ending controller looks for this selector in its Start, so it has to be on the object
    // before that controller is added.
    if (!visitor->GetComponent<IdleSpotSelector>()) visitor->AddComponent<IdleSpotSelector>();
    if (Transform* at = agentSpawnLocation.Get()) {
        visitor->transform()->SetPosition(at->GetPosition());
        visitor->transform()->SetRotation(at->GetRotation());
    }
    return visitor->AddComponent<EndGameAgentController>();
}

Routine EndGameAgentSpawner::SpawnLoop() {
    running = true;
    co_await Seconds{2.0f};
    // Clearing running stops the loop at its next test, so a pause already begun still runs out
    // but brings nobody after it.
    while (running) {
        bool spawnedAny = false;
        for (size_t i = 0; i < agentSpawnOrder.size() && running; ++i) {
            const std::string fragment = agentSpawnOrder[i];
            AIAgentStorage* catalogue = storage.Get();
            std::vector<std::string> names;
            // An empty fragment is found in every name, so it stands for any agent in the
            // catalogue.
            if (catalogue) names = catalogue->ListMatchingAgents([&](const std::string& n) { return n.find(fragment) != std::string::npos; });
            if (names.empty()) {
                // insert reports true only for a fragment not yet in the set, which limits the
                // warning to one per fragment.
                if (reportedMismatches_.insert(fragment).second) Log::Warning("Agent mismatch in sequence: \"{}\"", fragment);
                continue;
            }
            const std::string& name = names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
            // A visitor that could not be created takes no pause and does not count as spawned.
            if (!CreateEndGameController(name)) continue;
            spawnedAny = true;
            // With an interval of 0.5 the pause is 2.5 to 7.5 seconds.
            co_await Seconds{Random::Range(5.0f, 15.0f) * agentSpawnInterval};
        }
        // An empty order or a missing catalogue also ends up here; without this wait the loop
        // would never suspend.
        if (!spawnedAny) co_await NextFrame{};
    }
}

} // namespace bm
