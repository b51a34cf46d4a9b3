#pragma once
// NavPath: the waypoints of the entrance walk, from the spawn point outside into the gallery,
// in order. Lives below the act manager's object; the leaving walk takes them in reverse.
// In bm::agents, beside the engine's bm::NavPath (a planned path); scenes name it "NavPath".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <vector>

namespace bm::agents {

class NavPath : public Behaviour {
public:
    std::vector<Ref<Transform>> path;
};

} // namespace bm::agents
