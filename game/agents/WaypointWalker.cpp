/*
 * Checks each frame whether the walker is idle and, if so, pushes one sequence for the next stop.
 * The counter stopsStarted is the only progress kept and selects both the waypoint and the
 * gesture.
 */
#include "game/agents/WaypointWalker.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentPlayAnimationState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/AgentTurnToMatchRotation.h"

namespace bm {

BM_REGISTER_COMPONENT(WaypointWalker, Behaviour) {
    t.Field("walker", &WaypointWalker::walker);
    t.Field("waypoints", &WaypointWalker::waypoints);
    t.Field("gestures", &WaypointWalker::gestures);
}

void WaypointWalker::Update() {
    AgentActionSystem* system = walker.Get();
    // Added objectives count as work too, so no second stop is queued while one is still waiting
    // there.
    if (!system || waypoints.empty() || !system->objectives.empty() || !system->addedObjectives.empty()) return;
    Transform* stop = waypoints[static_cast<size_t>(stopsStarted) % waypoints.size()].Get();
    if (!stop) return;
    std::vector<AgentActionSystem::StatePtr> steps{std::make_shared<AgentMoveToState>(stop->GetPosition()),
                                                   std::make_shared<AgentTurnToMatchRotation>(stop)};
    if (!gestures.empty()) {
        // Wraps separately from the waypoints: with 3 waypoints and 2 gestures, count 3 pairs
        // waypoint 0 with gesture 1.
        const std::string& g = gestures[static_cast<size_t>(stopsStarted) % gestures.size()];
        if (auto* anim = system->GetComponentInChildren<Animator>()) steps.push_back(std::make_shared<AgentPlayAnimationState>(g, g, anim));
    }
    ++stopsStarted;
    system->PushObjective(std::make_shared<AgentStateSequence>(steps));
}

} // namespace bm
