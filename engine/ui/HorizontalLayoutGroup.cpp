#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

} // namespace bm
