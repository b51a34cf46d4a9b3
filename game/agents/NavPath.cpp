/*
 * Registers the waypoint list so that scene data can fill it.
 */
#include "game/agents/NavPath.h"

#include "engine/core/Reflection.h"

namespace bm::agents {

BM_REGISTER_COMPONENT_AS(NavPath, Behaviour, "NavPath", AgentsNavPath) { t.Field("path", &NavPath::path); }

} // namespace bm::agents
