#pragma once
// TextTruncator: a text box whose overflow flows into nextBox. A source box types its text out
// word by word when it is created. Each time the box's layout is rebuilt, the next frame moves
// the part that does not fit (from the first hidden character on) into nextBox.

#include "engine/ui/Text.h"

namespace bm {

class TextTruncator : public Text {
public:
    Ref<Text> nextBox;
    bool isSource = false;
    // A rebuild happened: move the overflow on at the start of the next frame.
    bool onRedraw = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Routine TypeOut();
    uint64_t redrawFrame_ = 0;
};

} // namespace bm
