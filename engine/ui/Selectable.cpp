/*
 * Tracks pointer and selection flags for a control and shows the resulting state on its target
 * graphic. The event handlers update a flag and call RefreshState, which derives a single state
 * and passes it to DoStateTransition if it differs from the one last shown. Selecting goes through
 * the event system; hasSelection_ becomes true only in OnSelect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace bm {

BM_REGISTER_ENUM(Transition, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});

BM_REGISTER_RECORD(ColorBlock) {
    t.Field("normalColor", &ColorBlock::normalColor);
    t.Field("highlightedColor", &ColorBlock::highlightedColor);
    t.Field("pressedColor", &ColorBlock::pressedColor);
    t.Field("selectedColor", &ColorBlock::selectedColor);
    t.Field("disabledColor", &ColorBlock::disabledColor);
    t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    t.Field("fadeDuration", &ColorBlock::fadeDuration);
}

BM_REGISTER_RECORD(SpriteState) {
    t.Field("highlightedSprite", &SpriteState::highlightedSprite);
    t.Field("pressedSprite", &SpriteState::pressedSprite);
    t.Field("selectedSprite", &SpriteState::selectedSprite);
    t.Field("disabledSprite", &SpriteState::disabledSprite);
}

BM_REGISTER_COMPONENT(Selectable, Behaviour) {
    t.Field("spriteState", &Selectable::spriteState);
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// The flag is stored before the selection is dropped, so a refresh triggered by the deselection
// already sees Disabled. Passing true sets the control's own flag only; a canvas group can still
// keep it disabled.
void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Comparing with the current selection avoids clearing one that has already moved to another
    // object.
    if (!value && hasSelection_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    RefreshState();
}

// The order of the tests is the priority: a selected control shows Pressed while held down, and
// hovering over a selected one still shows Selected.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable, so one that becomes interactable while
    // the button is held shows Pressed.
    pointerDown_ = true;
    RefreshState();
}

// Clears the flag whether or not the control is interactable, so one disabled during a press does
// not stay pressed.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    RefreshState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    RefreshState();
}

void Selectable::Awake() {
    // A graphic that was already assigned wins over the lookup. Without any graphic the state is
    // still tracked, but nothing is shown.
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // Cleared so that a control disabled while hovered or pressed does not come back in that
    // state.
    pointerInside_ = pointerDown_ = false;
    if (hasSelection_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    // Also cleared directly, for the case where there is no event system or another object is
    // already selected.
    hasSelection_ = false;
    // Called directly because RefreshState would derive the state from interactability, while the
    // graphic should be left with its normal look.
    DoStateTransition(SelectionState::Normal, true);
    // Forgets the shown state, so the next RefreshState draws even if the state equals shown_.
    shownValid_ = false;
}

// Canvas groups can change interactability without telling anyone: look every frame.
void Selectable::Update() { RefreshState(); }

void Selectable::RefreshState(bool instant) {
    SelectionState s = currentSelectionState();
    // Without this return the call from Update would restart the fade every frame; instant forces
    // a redraw. Only state changes are noticed, so edited colors or a new targetGraphic appear at
    // the next transition.
    if (shownValid_ && s == shown_ && !instant) return;
    shown_ = s;
    shownValid_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (transition) {
    case Transition::None: return;
    case Transition::ColorTint: {
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
        return;
    }
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(g);
        // Sprite swapping needs an Image; other graphics keep their look.
        if (!image) return;
        std::shared_ptr<Sprite> s;
        switch (state) {
        // Leaves s null, which removes the override. A state whose sprite is not set does the
        // same.
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
        }
        image->overrideSprite = s;
        return;
    }
    }
}

} // namespace bm
