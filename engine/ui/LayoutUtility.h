#pragma once
// LayoutUtility: what the layout sources of one UI element say about its size, and the layout
// pass that runs every layout controller under a root.

#include "engine/ui/LayoutElementSource.h"

namespace bm {

class RectTransform;

class LayoutUtility {
public:
    // The element's sizes along an axis (0 = x, 1 = y): among its enabled layout sources the
    // highest priority with an opinion wins, the largest value within a priority; missing
    // values read 0 (flexible 0). A LayoutElement with ignoreLayout removes the element from
    // layout (IsIgnored).
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static bool IsIgnored(RectTransform* rect);

    // Full pass under root: input (children first) and controllers (parents first), x then y.
    static void Rebuild(RectTransform* root);
};

} // namespace bm
