#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

} // namespace bm
