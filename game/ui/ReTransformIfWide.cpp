/*
 * Decides once, in Awake, whether to overwrite its rect with a wide layout; a later change of
 * screen size has no effect.
 */
#include "game/ui/ReTransformIfWide.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace bm {

BM_REGISTER_COMPONENT(ReTransformIfWide, Behaviour) { t.Field("targetValues", &ReTransformIfWide::targetValues); }

void ReTransformIfWide::Awake() {
    // A layout assigned in the scene wins; the sibling is searched by name only when none is set.
    if (!targetValues)
        if (Transform* p = transform()->parent())
            if (Transform* sibling = p->Find(gameObject()->name + "_WideValues")) targetValues.Reset(dynamic_cast<RectTransform*>(sibling));
    glm::vec2 screen = Canvas::ScreenSize();
    // Ten times the aspect ratio: 1920 x 1080 gives about 17.8 and takes the wide layout, 1024 x
    // 768 gives about 13.3 and does not. Exactly 3 : 2 gives 15 and keeps its own.
    float r = screen.y > 0.0f ? screen.x / screen.y * 10.0f : 0.0f;
    Log::Info("{}", r);
    if (r <= 15.0f) return;
    Log::Info("WIDE");
    auto* own = dynamic_cast<RectTransform*>(transform());
    RectTransform* wide = targetValues.Get();
    if (!own || !wide) {
        Log::Warning("ReTransformIfWide: \"{}\" has no {}_WideValues layout", gameObject()->GetPath(), gameObject()->name);
        return;
    }
    own->pivot = wide->pivot;
    own->anchorMin = wide->anchorMin;
    own->anchorMax = wide->anchorMax;
    own->anchoredPosition = wide->anchoredPosition;
    own->sizeDelta = wide->sizeDelta;
    own->localScale = wide->localScale;
    own->localRotation = wide->localRotation;
}

} // namespace bm
