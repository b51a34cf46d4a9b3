/*
 * Serves per-element size settings to the layout queries; unset values stay at -1 and are passed
 * on as they are, for the query to skip.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(LayoutElement, Behaviour) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

// ignoreLayout plays no part here: LayoutUtility::IsIgnored reads it separately.
LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
    if (axis == 0) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

} // namespace bm
