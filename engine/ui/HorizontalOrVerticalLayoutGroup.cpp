/*
 * Arranges child rectangles in a row or column, one axis per call. CalculateLayoutInput adds up
 * the children's sizes into total_, and SetLayout then shares out the group's actual size and
 * writes anchors, positions and, where controlled, sizes to the children. Along the direction of
 * the row or column SetLayout reads total_, so CalculateLayoutInput must have run for that axis
 * with the same children. Across it, each child is fitted on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bm {

BM_REGISTER_RECORD(RectOffset) {
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

BM_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, Behaviour) {
    t.Field("padding", &HorizontalOrVerticalLayoutGroup::padding);
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    // Refills a shared member buffer, so a second call on this group invalidates a list still
    // being looped over.
    std::vector<RectTransform*>& out = layoutChildren_;
    out.clear();
    for (Transform* child : transform()->children()) {
        auto* r = dynamic_cast<RectTransform*>(child);
        if (r && r->gameObject()->activeInHierarchy() && !LayoutUtility::IsIgnored(r)) out.push_back(r);
    }
    return out;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child keeps its current size, so it neither shrinks nor grows.
        s.min = s.preferred = child->size()[axis];
        s.flexible = 0.0f;
    }
    // Expansion raises the weight to at least 1 but keeps a larger one. An uncontrolled child then
    // gets a wider cell and is aligned inside it.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    // True when the axis runs across the layout: y for a row, x for a column. Sizes there take the
    // largest child instead of the sum.
    bool acrossAxis = vertical_ != (axis == 1);
    float pad = PaddingSum(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    const auto& children = LayoutChildren();
    for (RectTransform* child : children) {
        ChildSizes s = SizesOf(child, axis);
        if (acrossAxis) {
            totalMin = std::max(s.min + pad, totalMin);
            totalPreferred = std::max(s.preferred + pad, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds one gap per child, one too many: three children of 20 with spacing 5 and
    // padding 10 give 85, corrected to 80.
    if (!acrossAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    total_[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

// Finds where content starts so that leftover space is split by the alignment fraction. In a size
// of 200 with padding 10 on both sides, content of 100 leaves 80; a fraction of 0.5 gives 10 + 40
// = 50. Oversized content makes the surplus negative and shifts the start back.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + PaddingSum(axis);
    float available = static_cast<RectTransform*>(transform())->size()[axis];
    float surplus = available - required;
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    // Both anchors meet at the left or top edge, which makes sizeDelta the actual size and pos a
    // distance from that edge.
    child->anchorMin[axis] = child->anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (setSize) child->sizeDelta[axis] = size;
    else size = child->sizeDelta[axis];
    if (axis == 0) child->anchoredPosition.x = pos + size * child->pivot.x;
    else child->anchoredPosition.y = -pos - size * (1.0f - child->pivot.y);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    float size = self->size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    bool acrossAxis = vertical_ != (axis == 1);
    const auto& children = LayoutChildren();
    if (acrossAxis) {
        float inner = size - PaddingSum(axis);
        for (RectTransform* child : children) {
            ChildSizes s = SizesOf(child, axis);
            // With 180 inside the padding, a child preferring 50 gets 50, or the full 180 if it is
            // flexible.
            float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, true);
            } else {
                float offsetInCell = (required - child->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, 0.0f, false);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    const LayoutSizes& total = total_[axis];
    float flexibleMultiplier = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With nothing flexible, the whole run is aligned as a block. Padding is taken off because
        // StartOffset adds it again.
        if (total.flexible == 0.0f) pos = StartOffset(axis, total.preferred - PaddingSum(axis));
        else if (total.flexible > 0.0f) flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0.0f;
    // Between the totals, all children shrink in step: min 100, preferred 200 and size 150 give
    // 0.5, halfway for each. Below the minimum it stays 0 and the children overflow. The
    // inequality test avoids dividing by zero.
    if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        ChildSizes s = SizesOf(child, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, true);
        } else {
            float offsetInCell = (childSize - child->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, 0.0f, false);
        }
        // Advances by the cell, not the child's own size, so an uncontrolled child still occupies
        // its full share.
        pos += childSize + spacing;
    }
}

} // namespace bm
