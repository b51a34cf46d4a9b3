/*
 * Keeps an on/off state in step with its check mark, its listeners and its group. Clicks and both
 * setters end in Set, which may refuse a change, then updates the state, the group, the graphic
 * and the listeners in that order. The toggle is registered with its group only while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace bm {

// Hands the private members to the registration below, which is outside the class.
struct ToggleFields {
    static constexpr bool Toggle::*isOn = &Toggle::isOn_;
    static constexpr Ref<ToggleGroup> Toggle::*group = &Toggle::group_;
};

BM_REGISTER_COMPONENT(Toggle, Selectable) {
    t.Field("isOn", ToggleFields::isOn);
    t.Field("group", ToggleFields::group);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        // Registration comes first: the others may only turn off if the group already lists this
        // toggle as on.
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_.Reset(g);
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // Unlike OnEnable, this lets the toggles being turned off raise their events.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    if (g && !value && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The last toggle on in a group stays on.
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    // Stored before the group is told, because each toggle turned off looks for another that is
    // on.
    isOn_ = value;
    if (g && value && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    // The flip may still be refused by Set when this is the group's last toggle on.
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace bm
