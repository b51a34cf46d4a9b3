#pragma once
// UIDemoReadout: the status line of the widget demo scene. Widgets bind their events to it in
// the scene data; it writes what happened into its text and drives a progress bar from the
// slider.

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class Text;
class ProgressBar;

class UIDemoReadout : public Behaviour {
public:
    Ref<Text> status;
    Ref<ProgressBar> progress;
    int clicks = 0;

    void OnButtonClicked();
    void OnSliderChanged(float value);
    void OnToggleChanged(bool on);
    void OnTextChanged(std::string text);
    void OnTextEndEdit(std::string text);
    void OnDropdownChanged(int index);

private:
    void Show(const std::string& line);
};

} // namespace bm
