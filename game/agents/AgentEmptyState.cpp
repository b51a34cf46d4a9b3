/*
 * Ends itself from the late step, leaving every other operation to the base.
 */
#include "game/agents/AgentEmptyState.h"

namespace bm {

bool AgentEmptyState::LateUpdate(Context&) { return false; }

} // namespace bm
