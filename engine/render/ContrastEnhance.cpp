/*
 * Makes ContrastEnhance known to reflection as a Behaviour, with `intensity` by name.
 */
#include "engine/render/ContrastEnhance.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(ContrastEnhance, Behaviour) { t.Field("intensity", &ContrastEnhance::intensity); }

} // namespace bm
