/*
 * Sets its own rect, one axis at a time, to the minimum or preferred size LayoutUtility reports.
 * An Unconstrained axis is left alone, as is an object without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace bm {

BM_REGISTER_ENUM(FitMode, {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}});

BM_REGISTER_COMPONENT(ContentSizeFitter, Behaviour) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // Axis 0 is horizontal; any other value counts as vertical.
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace bm
