/*
 * Sizes its own rect to the width of a fitted rect below it. Start looks up both rects once, and
 * Update then copies the width across each frame, so the parent follows content that changes
 * later. If no usable fitted rect is found, the component disables itself.
 */
#include "game/ui/ContentChildSizeFitter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(ContentChildSizeFitter, Behaviour) {
    t.Field("margin", &ContentChildSizeFitter::margin);
    t.Field("minSize", &ContentChildSizeFitter::minSize);
}

void ContentChildSizeFitter::Start() {
    rectTransform.Reset(dynamic_cast<RectTransform*>(transform()));
    // The search starts at the children, so a fitter on this object itself is not considered; the
    // first child whose branch holds one wins.
    for (Transform* c : transform()->children())
        if (auto* f = c->gameObject()->GetComponentInChildren<ContentSizeFitter>(true)) {
            fitter.Reset(f);
            break;
        }
    Log::Info("Rect transform: {}", rectTransform ? gameObject()->name : std::string("none"));
    Log::Info("Contentsizefitter: {}", fitter ? fitter->gameObject()->name : std::string("none"));
    if (!fitter) {
        Log::Error("Contentsizechildfitter: {} has no contentsizefitter in children!", gameObject()->name);
        SetEnabled(false);
        return;
    }
    child.Reset(dynamic_cast<RectTransform*>(fitter->transform()));
    if (!child) SetEnabled(false);
}

void ContentChildSizeFitter::Update() {
    RectTransform* own = rectTransform.Get();
    RectTransform* c = child.Get();
    if (!own || !c) return;
    // Axis 0 is the width: a child 100 wide with margin 35 gives 135, or 200 if minSize is 200.
    own->SetSizeWithCurrentAnchors(0, std::max(minSize, c->size().x + margin));
}

} // namespace bm
