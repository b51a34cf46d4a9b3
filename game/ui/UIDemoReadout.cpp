/*
 * Turns widget events into single lines of text, which Show logs and writes to the status label.
 * Start takes a snapshot of the toggles' states; OnToggleChanged compares it with the live states
 * to find the toggle behind an event, and updates it as it goes.
 */
#include "game/ui/UIDemoReadout.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ProgressBar.h"

#include <fmt/format.h>

namespace bm {

BM_REGISTER_COMPONENT(UIDemoReadout, Behaviour) {
    t.Field("status", &UIDemoReadout::status);
    t.Field("progress", &UIDemoReadout::progress);
    t.Field("toggles", &UIDemoReadout::toggles);
    t.Message("OnButtonClicked", &UIDemoReadout::OnButtonClicked);
    t.Message("OnSliderChanged", &UIDemoReadout::OnSliderChanged);
    t.Message("OnToggleChanged", &UIDemoReadout::OnToggleChanged);
    t.Message("OnTextChanged", &UIDemoReadout::OnTextChanged);
    t.Message("OnTextEndEdit", &UIDemoReadout::OnTextEndEdit);
    t.Message("OnDropdownChanged", &UIDemoReadout::OnDropdownChanged);
}

void UIDemoReadout::Show(const std::string& line) {
    Log::Info("UI demo: {}", line);
    if (Text* t = status.Get()) t->text = line;
}

void UIDemoReadout::Start() {
    toggleStates_.clear();
    if (GameObject* group = toggles.Get())
        for (Toggle* t : group->GetComponentsInChildren<Toggle>(true)) toggleStates_.push_back({t, t->isOn()});
}

void UIDemoReadout::OnButtonClicked() {
    ++clicks;
    Show(fmt::format("Button clicked {} {}", clicks, clicks == 1 ? "time" : "times"));
}

void UIDemoReadout::OnSliderChanged(float value) {
    Show(fmt::format("Slider at {:.0f}", value));
    // The slider value is taken as a percentage: 25 sets the bar to 0.25.
    if (ProgressBar* p = progress.Get()) p->SetDelta(value / 100.0f);
}

void UIDemoReadout::OnToggleChanged(bool on) {
    // Stays "?" when no remembered toggle fits the event.
    std::string name = "?";
    for (ToggleState& s : toggleStates_) {
        Toggle* t = s.toggle.Get();
        // The match is a toggle remembered in the other state whose live state is the new one.
        // With A remembered off and B on, an "on" event skips B and names A, provided A now reads
        // on.
        if (!t || s.on == on || t->isOn() != on) continue;
        // Without this update the same toggle would match again when another one turned on, and
        // could be named in its place.
        s.on = on;
        name = t->gameObject()->name;
        break;
    }
    Show(fmt::format("Toggle '{}' {}", name, on ? "on" : "off"));
}
void UIDemoReadout::OnTextChanged(std::string text) { Show("Title: " + text); }
void UIDemoReadout::OnTextEndEdit(std::string text) { Show("Title set to \"" + text + "\""); }
void UIDemoReadout::OnDropdownChanged(int index) { Show(fmt::format("Dropdown chose option {}", index)); }

} // namespace bm
