#pragma once
// EndGameAgentSpawner: sends the ending's visitors in, one after another, for as long as the
// scene lives. Two seconds after it starts it walks `agentSpawnOrder` round and round: each
// fragment names a visitor by part of its catalogue name (one of the matching names at random),
// who appears at `agentSpawnLocation` as an ending visitor (CreateEndGameController); then it
// waits 5 to 15 s × `agentSpawnInterval`. A fragment that matches nothing costs no time and is
// logged once ("Agent mismatch in sequence: <fragment>"); a round that brought nobody in waits
// a frame, so an order without a single match never holds up the frame. Takes the catalogue
// (AIAgentStorage) of its own object. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <set>
#include <string>
#include <vector>

namespace bm {

class AIAgentStorage;
class EndGameAgentController;
class Transform;

class EndGameAgentSpawner : public Behaviour {
public:
    // --- editor fields -----------------------------------------------------------------------
    Ref<Transform> agentSpawnLocation;        // where visitors appear, and which way they face
    float agentSpawnInterval = 1.0f;          // multiplier of the pause between two visitors
    std::vector<std::string> agentSpawnOrder; // name fragments, one per visitor
    // --- state -------------------------------------------------------------------------------
    bool running = false;                     // the loop goes on; set when it starts
    Ref<AIAgentStorage> storage;
    RoutineHandle spawning;

    // A copy of the catalogue's agent `name` without its customer behaviour (controller,
    // persona, critic's controller), with a standing-spot selector, as an ending visitor
    // placed at the spawn location. Null (and the catalogue's error) for an unknown name.
    EndGameAgentController* CreateEndGameController(const std::string& name);

    void Start() override;

private:
    Routine SpawnLoop();
    std::set<std::string> reportedMismatches_;
};

} // namespace bm
