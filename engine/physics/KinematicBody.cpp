/*
 * Registers the component type; it exposes no fields of its own.
 */
#include "engine/physics/KinematicBody.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(KinematicBody, Behaviour) {}

} // namespace bm
