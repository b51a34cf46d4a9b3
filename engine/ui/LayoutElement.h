#pragma once
// LayoutElement: overrides the sizes an element reports to layout groups and fitters.
// A value below 0 leaves that size to the element's other sources.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElementSource.h"

namespace bm {

class LayoutElement : public Behaviour, public LayoutElementSource {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    LayoutSizes GetLayoutSizes(int axis) const override;
    int layoutPriority() const override { return 1; }
};

} // namespace bm
