#include "engine/ui/RectMask.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(RectMask, Behaviour) {}

namespace {
template <typename Fn> void VisitMasksAbove(const GameObject* go, Fn fn) {
    for (GameObject* g = go ? go->ParentObject() : nullptr; g; g = g->ParentObject())
        g->ForEachComponent<RectMask>([&](RectMask* m) {
            if (m->isActiveAndEnabled()) fn(m);
        });
}
} // namespace

bool RectMask::IsClippedAt(const GameObject* go, glm::vec2 screenPoint, const ScreenProjection* projection) {
    bool clipped = false;
    VisitMasksAbove(go, [&](RectMask* m) {
        if (clipped) return;
        auto* rt = dynamic_cast<RectTransform*>(m->transform());
        if (rt && !rt->ContainsScreenPoint(screenPoint, projection)) clipped = true;
    });
    return clipped;
}

Rect RectMask::ScreenRect() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return {};
    auto corners = rt->GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Rect> RectMask::ScreenClipRect(const GameObject* go) {
    std::optional<Rect> clip;
    VisitMasksAbove(go, [&](RectMask* m) {
        Rect r = m->ScreenRect();
        if (!clip) {
            clip = r;
            return;
        }
        glm::vec2 lo = glm::max(clip->min(), r.min()), hi = glm::min(clip->max(), r.max());
        hi = glm::max(hi, lo);
        clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    });
    return clip;
}

} // namespace bm
