#include "game/ui/UIDemoReadout.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/ui/ProgressBar.h"

#include <fmt/format.h>

namespace bm {

BM_REGISTER_COMPONENT(UIDemoReadout, Behaviour) {
    t.Field("status", &UIDemoReadout::status);
    t.Field("progress", &UIDemoReadout::progress);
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

void UIDemoReadout::OnButtonClicked() { Show(fmt::format("Button clicked {} times", ++clicks)); }

void UIDemoReadout::OnSliderChanged(float value) {
    Show(fmt::format("Slider at {:.0f}", value));
    if (ProgressBar* p = progress.Get()) p->SetDelta(value / 100.0f);
}

void UIDemoReadout::OnToggleChanged(bool on) { Show(on ? "Toggle on" : "Toggle off"); }
void UIDemoReadout::OnTextChanged(std::string text) { Show("Title: " + text); }
void UIDemoReadout::OnTextEndEdit(std::string text) { Show("Title set to \"" + text + "\""); }
void UIDemoReadout::OnDropdownChanged(int index) { Show(fmt::format("Dropdown chose option {}", index)); }

} // namespace bm
