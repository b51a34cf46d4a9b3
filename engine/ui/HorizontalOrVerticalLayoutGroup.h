#pragma once
// HorizontalOrVerticalLayoutGroup: places the active children of its rect in a row or a column.
// Along the main axis each child gets its min size, grown towards its preferred size as space
// allows, then shares the remaining space by its flexible size; across it the child fills the
// inner rect between its min and (flexible ? full : preferred) size. Children anchored at the
// top-left corner. With childControl off a child keeps its own size and is only moved.
// HorizontalLayoutGroup and VerticalLayoutGroup pick the axis.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElementSource.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace bm {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour, public LayoutElementSource, public LayoutController {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) const override { return total_[axis]; }
    void SetLayout(int axis) override;

    // The children that take part, in order (a list this group reuses).
    const std::vector<RectTransform*>& LayoutChildren() const;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(RectTransform* child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float PaddingSum(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);

    bool vertical_;
    LayoutSizes total_[2];
    mutable std::vector<RectTransform*> layoutChildren_;
};

} // namespace bm
