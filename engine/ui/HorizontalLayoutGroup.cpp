/*
 * Registers the row layout under its base, adding no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

} // namespace bm
