/*
 * Decides which masks apply to an object and combines them, for pointer tests and for drawing.
 * Both queries share one walk that covers enabled masks on the ancestors, then masks that adopted
 * the object through AddClippable. The adopting masks are kept in a global list of references,
 * which OnDestroy prunes.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(RectMask, Behaviour) {}

namespace {
// Masks that clip graphics outside their own subtree.
std::vector<Ref<RectMask>> gAddedMasks;

template <typename Fn> void VisitMasksAbove(const GameObject* go, Fn fn) {
    // Starts at the parent, so a mask does not clip its own object. A mask reached both ways is
    // visited twice, which changes neither result.
    for (GameObject* g = go ? go->ParentObject() : nullptr; g; g = g->ParentObject())
        g->ForEachComponent<RectMask>([&](RectMask* m) {
            if (m->isActiveAndEnabled()) fn(m);
        });
    for (const Ref<RectMask>& ref : gAddedMasks)
        if (RectMask* m = ref.Get(); m && m->isActiveAndEnabled() && m->Clips(go)) fn(m);
}
} // namespace

void RectMask::AddClippable(GameObject* go) {
    if (!go || Clips(go)) return;
    clippables_.emplace_back(go);
    // A mask enters the global list once, however many objects it adopts.
    if (std::none_of(gAddedMasks.begin(), gAddedMasks.end(), [this](const Ref<RectMask>& m) { return m.Get() == this; }))
        gAddedMasks.emplace_back(this);
}

bool RectMask::Clips(const GameObject* go) const {
    return std::any_of(clippables_.begin(), clippables_.end(), [go](const Ref<GameObject>& c) { return c.Get() == go; });
}

void RectMask::OnDestroy() {
    std::erase_if(gAddedMasks, [this](const Ref<RectMask>& m) { return !m.Get() || m.Get() == this; });
}

bool RectMask::IsClippedAt(const GameObject* go, glm::vec2 screenPoint, const ScreenProjection* projection) {
    bool clipped = false;
    VisitMasksAbove(go, [&](RectMask* m) {
        // The walk cannot be stopped early, so later masks are skipped once one excludes the
        // point.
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
    // The smallest upright box around the corners; for a rotated mask it is larger than the mask
    // itself.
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
        // Masks that do not overlap give a zero-size box, not a negative one: 0..10 and 20..30
        // yield lo = 20 and hi = 10, raised to 20. Callers can thus tell "nothing visible" from
        // "no mask".
        hi = glm::max(hi, lo);
        clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    });
    return clip;
}

} // namespace bm
