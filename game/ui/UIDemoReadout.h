#pragma once
// UIDemoReadout: the status line of the widget demo scene. Widgets bind their events to it in
// the scene data; it writes what happened into its text and drives a progress bar from the
// slider. Toggle changes name the toggle (its object's name): the event carries only the new
// state, so the readout remembers the states of the toggles under `toggles` and reports the
// one that changed.

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace bm {

class Text;
class ProgressBar;
class Toggle;

class UIDemoReadout : public Behaviour {
public:
    Ref<Text> status;
    Ref<ProgressBar> progress;
    Ref<GameObject> toggles;
    int clicks = 0;

    void Start() override;
    void OnButtonClicked();
    void OnSliderChanged(float value);
    void OnToggleChanged(bool on);
    void OnTextChanged(std::string text);
    void OnTextEndEdit(std::string text);
    void OnDropdownChanged(int index);

private:
    struct ToggleState {
        Ref<Toggle> toggle;
        bool on = false;
    };
    std::vector<ToggleState> toggleStates_;

    void Show(const std::string& line);
};

} // namespace bm
