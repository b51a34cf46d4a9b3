#pragma once
// WaypointWalker: keeps a character busy walking a round of waypoints. Whenever the
// character's action system has nothing to do, it gets a sequence for the next waypoint:
// walk there, turn to the waypoint's heading, then play the next gesture (a trigger and
// state of the character's animator of the same name), if any.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "game/agents/AgentActionSystem.h"

#include <string>
#include <vector>

namespace bm {

class WaypointWalker : public Behaviour {
public:
    Ref<AgentActionSystem> walker;
    std::vector<Ref<Transform>> waypoints;
    std::vector<std::string> gestures; // cycled, one per stop
    int stopsStarted = 0;

    void Update() override;
};

} // namespace bm
