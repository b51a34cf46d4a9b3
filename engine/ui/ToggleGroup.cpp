/*
 * Holds references to the enabled toggles of a group and turns the rest off when one turns on. The
 * changes go through the toggles' own setters, which read allowSwitchOff and ActiveToggles back
 * from here.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(ToggleGroup, Behaviour) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Drops references to toggles that no longer exist; registering twice has no further effect.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (const auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (const auto& r : toggles_) {
        Toggle* t = r.Get();
        // Skipping the new toggle leaves one on, which is what allows the others to turn off.
        if (!t || t == on) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff;
    // Lifted for the loop, as the last toggle on would otherwise refuse.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = saved;
}

// Groups set up with several toggles on keep the first one.
void ToggleGroup::Start() {
    // With several on, the earliest registered wins; with none on, the first registered is turned
    // on if one is required. Neither raises events.
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front(), false);
    if (on.empty() && !allowSwitchOff)
        if (auto all = toggles(); !all.empty()) all.front()->SetIsOnWithoutNotify(true);
}

} // namespace bm
