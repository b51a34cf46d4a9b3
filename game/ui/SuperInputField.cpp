/*
 * Sizes the two rects above the field from its text's preferred height. Start measures the padding
 * between them, subscribes to value changes and does a first Resize.
 */
#include "game/ui/SuperInputField.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(SuperInputField, InputField) {}

namespace {
RectTransform* RectAbove(Transform* t, int levels) {
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return dynamic_cast<RectTransform*>(t);
}
} // namespace

void SuperInputField::Start() {
    RectTransform* parent = RectAbove(transform(), 1);
    RectTransform* grandparent = RectAbove(transform(), 2);
    // Measured before the first Resize, which changes both heights.
    parentPadding = parent && grandparent ? grandparent->size().y - parent->size().y : 0.0f;
    onValueChanged.AddListener([this](std::string) { Resize(); }, this);
    Resize();
}

float SuperInputField::Resize() {
    Text* t = textComponent.Get();
    float width = t && t->rectTransform() ? t->rectTransform()->size().x : 0.0f;
    float h = t ? std::min(t->GetPreferredHeight(width), 10000.0f) : 0.0f;
    h = std::clamp(h, 80.0f, 800.0f);
    if (RectTransform* parent = RectAbove(transform(), 1)) {
        // A height of 100 makes the parent 210 tall; with a padding of 30 the grandparent becomes
        // 240. The clamp keeps the parent between 170 and 1610.
        parent->SetSize({parent->size().x, 2.0f * h + 10.0f});
        if (RectTransform* grandparent = RectAbove(transform(), 2)) grandparent->SetSize({grandparent->size().x, parent->size().y + parentPadding});
    }
    Log::Info("{} <<<", h);
    return h;
}

} // namespace bm
