/*
 * Picks one of two scales once, in Awake. The object's existing scale is replaced, not multiplied,
 * so the fields hold final values.
 */
#include "game/ui/ScaleForPlatform.h"

#include "engine/core/Reflection.h"
#include "game/ui/DeviceLayout.h"

namespace bm {

BM_REGISTER_COMPONENT(ScaleForPlatform, Behaviour) {
    t.Field("tabletScale", &ScaleForPlatform::tabletScale);
    t.Field("mobileScale", &ScaleForPlatform::mobileScale);
}

void ScaleForPlatform::Awake() { transform()->localScale = glm::vec3(1.0f) * (DeviceLayout::IsTablet() ? tabletScale : mobileScale); }

} // namespace bm
