/*
 * Scrolls a text inside a view. Wheel and drag handlers only change `offset`; LateUpdate then
 * measures the text, sizes the box, limits the offset and moves the box.
 */
#include "game/ui/ScrollingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(ScrollingText, Behaviour) {
    t.Field("content", &ScrollingText::content);
    t.Field("text", &ScrollingText::text);
    t.Field("wheelStep", &ScrollingText::wheelStep);
}

float ScrollingText::Clamp(float value, float contentHeight, float viewHeight) {
    // A text of 500 in a view of 200 scrolls from 0 to 300; a shorter text stays at 0.
    return std::clamp(value, 0.0f, std::max(0.0f, contentHeight - viewHeight));
}

float ScrollingText::CanvasScale() const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root && root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
}

void ScrollingText::OnScroll(PointerEventData& e) { offset -= e.scrollDelta.y * wheelStep; }

// Turns screen pixels into canvas units, so the text keeps up with the pointer: 30 pixels at scale
// 2 move it by 15.
void ScrollingText::OnDrag(PointerEventData& e) { offset += e.delta.y / CanvasScale(); }

void ScrollingText::LateUpdate() {
    RectTransform* box = content.Get();
    Text* label = text.Get();
    auto* view = dynamic_cast<RectTransform*>(transform());
    if (!box || !label || !view) return;
    const float width = box->size().x;
    if (label->text != shown_) {
        shown_ = label->text;
        offset = 0.0f;
        // No real width is negative, so this forces a new measurement below even if the width is
        // unchanged.
        laidOutWidth_ = -1.0f;
    }
    // Laying the text out is the costly part: only again when the text or the width changes.
    if (width != laidOutWidth_) {
        laidOutWidth_ = width;
        textHeight_ = label->GetPreferredHeight(width);
    }
    const float viewHeight = view->size().y;
    const float height = std::max(viewHeight, textHeight_);
    box->SetSizeWithCurrentAnchors(1, height);
    // Limited only here, once the new height is known, since the handlers may have pushed it out
    // of range.
    offset = Clamp(offset, height, viewHeight);
    box->anchoredPosition.y = offset;
}

} // namespace bm
