/*
 * Passes text that does not fit from one box to the next, in a frame after the layout rebuild. A
 * rebuild sets onRedraw and notes the frame; Update acts on the flag once that frame is past, and
 * LateUpdate keeps the layout current.
 */
#include "game/ui/TextTruncator.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(TextTruncator, Text) {
    t.Field("nextBox", &TextTruncator::nextBox);
    t.Field("isSource", &TextTruncator::isSource);
}

void TextTruncator::Awake() {
    onRebuilt.Add([this] {
        onRedraw = true;
        redrawFrame_ = Time::frameCount;
    }, this);
    if (isSource) StartRoutine(TypeOut());
}

Routine TextTruncator::TypeOut() {
    std::string source = text;
    text.clear();
    size_t pos = 0;
    while (pos < source.size()) {
        size_t space = source.find(' ', pos);
        size_t end = space == std::string::npos ? source.size() : space;
        // A space follows the last word too.
        text += source.substr(pos, end - pos) + " ";
        pos = space == std::string::npos ? source.size() : space + 1;
        co_await Seconds{Random::Range(0.007f, 0.022f)};
    }
}

void TextTruncator::Update() {
    Text::Update();
    if (!onRedraw || Time::frameCount <= redrawFrame_) return;
    onRedraw = false;
    Text* next = nextBox.Get();
    if (!next) return;
    size_t cut = firstInvisibleIndex();
    // When everything fits, the next box is emptied, so old overflow does not linger.
    next->text = cut < text.size() ? text.substr(cut) : std::string();
    next->generator();
}

// The layout follows the text every frame, so overflow moves on even when nothing draws.
void TextTruncator::LateUpdate() { generator(); }

} // namespace bm
