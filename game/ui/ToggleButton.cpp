/*
 * Keeps an on/off flag and shows it through sprites. Start finds the button on the same object and
 * makes its click call StateChange with the opposite state; the same method is registered as a
 * message, so a state can also be set by name.
 */
#include "game/ui/ToggleButton.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace bm {

BM_REGISTER_COMPONENT(ToggleButton, Behaviour) {
    t.Field("targetGraphic", &ToggleButton::targetGraphic);
    t.Field("onSprite", &ToggleButton::onSprite);
    t.Field("offSprite", &ToggleButton::offSprite);
    t.Field("state", &ToggleButton::state);
    t.Message("StateChange", &ToggleButton::StateChange);
}

void ToggleButton::Start() {
    button.Reset(GetComponent<Button>());
    if (Button* b = button.Get()) b->onClick.AddListener([this] { StateChange(!state); }, this);
    ApplyPressedSprite();
}

// Setting the state it already has just reapplies the sprites.
void ToggleButton::StateChange(bool newState) {
    state = newState;
    if (Image* image = targetGraphic.Get()) image->sprite = state ? onSprite : offSprite;
    ApplyPressedSprite();
}

void ToggleButton::ApplyPressedSprite() {
    Button* b = button.Get();
    if (b && b->transition == Transition::SpriteSwap) b->spriteState.pressedSprite = state ? offSprite : onSprite;
}

} // namespace bm
