#pragma once
// Toggle: an on/off control. A click flips isOn and raises onValueChanged(isOn); the graphic
// (the check mark) is shown exactly while it is on. In a ToggleGroup turning one on turns the
// others off, and the last one on cannot be turned off unless the group allows it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace bm {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; raises onValueChanged (and tells the group) only when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct ToggleFields;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

} // namespace bm
