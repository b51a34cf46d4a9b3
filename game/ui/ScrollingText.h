#pragma once
// ScrollingText: a text longer than its viewport, scrolled by the mouse wheel or by dragging.
// Lives on the viewport (a RectMask with a raycast-target graphic); `content` is the text's
// rect, anchored to the viewport's top and stretched across its width. Each late step the
// content takes the text's wrapped height and the offset is kept within it; new text starts
// at the top.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace bm {

class RectTransform;
class Text;

class ScrollingText : public Behaviour, public IScrollHandler, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<Text> text;
    float wheelStep = 40.0f; // canvas units per wheel notch

    float offset = 0.0f; // how far the content is scrolled up, canvas units

    // The offset kept within [0, contentHeight - viewHeight] (0 when the text fits).
    static float Clamp(float offset, float contentHeight, float viewHeight);

    void OnScroll(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float CanvasScale() const;
    std::string shown_;        // the text the layout below belongs to
    float laidOutWidth_ = -1.0f;
    float textHeight_ = 0.0f;  // the text's wrapped height at laidOutWidth_
};

} // namespace bm
