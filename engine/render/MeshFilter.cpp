/*
 * Registers MeshFilter for reflection and exposes its mesh field as "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(MeshFilter, Component) { t.Field("mesh", &MeshFilter::mesh); }

} // namespace bm
