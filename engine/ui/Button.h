#pragma once
// Button: a control that raises onClick when clicked (pressed and released over it) while it
// is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace bm {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (same rules as the pointer).
    void Press();
};

} // namespace bm
