#include "game/agents/NavPath.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(NavPath, Behaviour) { t.Field("path", &NavPath::path); }

} // namespace bm
