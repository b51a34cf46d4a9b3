#pragma once
// LayoutElementSource: a component that tells layout groups and size fitters how big it wants to
// be (Text, Image, layout groups, LayoutElement). Values below 0 mean "no opinion".
// CalculateLayoutInput(axis) runs children first, once per axis and layout pass.

namespace bm {

struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    // Higher priorities override lower ones (LayoutElement uses 1, everything else 0).
    virtual int layoutPriority() const { return 0; }
};

// A component that sets sizes: its own (ContentSizeFitter) or its children's (layout groups).
// SetLayout(axis) runs parents first, the horizontal axis before the vertical one.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    // Self controllers (fitters) run before child controllers (groups) on the same object.
    virtual bool controlsSelf() const { return false; }
};

} // namespace bm
