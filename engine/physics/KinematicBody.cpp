#include "engine/physics/KinematicBody.h"

#include "engine/data/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(KinematicBody, Behaviour) {}

} // namespace bm
