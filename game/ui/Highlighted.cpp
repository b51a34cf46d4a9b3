/*
 * Shows a marker image until the toggle beside it changes value. Highlight turns the image on and
 * listens to the toggle, whose next change runs UnHighlight.
 */
#include "game/ui/Highlighted.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace bm {

BM_REGISTER_COMPONENT(Highlighted, Behaviour) {
    t.Field("highlightImage", &Highlighted::highlightImage);
    t.Message("Highlight", &Highlighted::Highlight);
    t.Message("UnHighlight", &Highlighted::UnHighlight);
}

void Highlighted::Start() {
    // If Highlight ran before this first frame, requested_ is set and the image must stay on.
    if (Image* image = highlightImage.Get(); image && !requested_) image->SetEnabled(false);
}

bool Highlighted::isHighlighted() const {
    Image* image = highlightImage.Get();
    return image && image->enabled();
}

void Highlighted::Highlight() {
    requested_ = true;
    if (Image* image = highlightImage.Get()) image->SetEnabled(true);
    // A non-zero listener_ means one is already registered, so repeated calls do not add another.
    if (Toggle* toggle = GetComponent<Toggle>(); toggle && listener_ == 0)
        listener_ = toggle->onValueChanged.AddListener([this](bool) { UnHighlight(); }, this);
    // Lets each HideIfNonInteractable below re-check its control.
    gameObject()->BroadcastMessage("UpdateVisibility");
}

void Highlighted::UnHighlight() {
    requested_ = false;
    if (!isHighlighted()) return;
    if (Toggle* toggle = GetComponent<Toggle>(); toggle && listener_ != 0) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
    // Dereferenced without a test because isHighlighted above has established that the image
    // exists.
    highlightImage->SetEnabled(false);
}

} // namespace bm
