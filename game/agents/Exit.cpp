/*
 * Registers the exit component with its lock as a field.
 */
#include "game/agents/Exit.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(Exit, Behaviour) { t.Field("locked", &Exit::locked); }

} // namespace bm
