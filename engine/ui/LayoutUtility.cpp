/*
 * Resolves an element's competing size sources into one number and drives the layout pass. Rebuild
 * handles the x axis completely before y: sizes are gathered from the leaves up, then controllers
 * assign them from the root down. Heights can therefore depend on widths that are already set, as
 * with wrapped text. Inactive objects are left out along with their subtrees.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>

namespace bm {

namespace {

// Components that are not Behaviours have no enabled flag and count as live.
bool IsLive(const Component* c) {
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
    return true;
}

// The winning value of one size kind among the element's sources.
float Query(RectTransform* rect, int axis, float LayoutSizes::*kind, float fallback) {
    float best = fallback;
    // Below the default priority of 0, so a source with an opinion replaces the fallback.
    int bestPriority = -1;
    for (const auto& c : rect->gameObject()->components()) {
        auto* src = dynamic_cast<LayoutElementSource*>(c.get());
        if (!src || c->IsDestroying() || !IsLive(c.get())) continue;
        float v = src->GetLayoutSizes(axis).*kind;
        // Skipped before priorities are compared, so an unset LayoutElement value does not hide
        // other sources. An Image preferring 64 loses to a LayoutElement asking for 40, but wins
        // when that value is -1.
        if (v < 0.0f) continue;
        int p = src->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

void VisitPostOrder(RectTransform* rect, const std::function<void(RectTransform*)>& fn) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    // A child without a RectTransform ends the descent, so rects below it are not visited.
    for (Transform* child : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) VisitPostOrder(r, fn);
    fn(rect);
}

void VisitPreOrder(RectTransform* rect, const std::function<void(RectTransform*)>& fn) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    fn(rect);
    for (Transform* child : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) VisitPreOrder(r, fn);
}

} // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) { return Query(rect, axis, &LayoutSizes::min, 0.0f); }

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    // Preferred is never less than min: min 50 with preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), Query(rect, axis, &LayoutSizes::preferred, 0.0f));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) { return Query(rect, axis, &LayoutSizes::flexible, 0.0f); }

bool LayoutUtility::IsIgnored(RectTransform* rect) {
    bool ignored = false;
    rect->gameObject()->ForEachComponent<LayoutElement>([&](LayoutElement* e) { ignored = ignored || (e->enabled() && e->ignoreLayout); });
    return ignored;
}

void LayoutUtility::Rebuild(RectTransform* root) {
    for (int axis = 0; axis < 2; ++axis) {
        VisitPostOrder(root, [axis](RectTransform* r) {
            for (const auto& c : r->gameObject()->components())
                if (auto* src = dynamic_cast<LayoutElementSource*>(c.get()); src && IsLive(c.get())) src->CalculateLayoutInput(axis);
        });
        VisitPreOrder(root, [axis](RectTransform* r) {
            // Self controllers go first, so a group on the same object divides the size its fitter
            // has just set.
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& c : r->gameObject()->components())
                    if (auto* ctl = dynamic_cast<LayoutController*>(c.get()); ctl && IsLive(c.get()) && ctl->controlsSelf() == (pass == 0))
                        ctl->SetLayout(axis);
        });
    }
    root->ApplyAnchorsInChildren();
}

} // namespace bm
