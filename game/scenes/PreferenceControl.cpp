/*
 * Loads a preference into the control beside it and then writes back each change the control
 * reports.
 */
#include "game/scenes/PreferenceControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace bm {

BM_REGISTER_COMPONENT(PreferenceControl, Behaviour) {
    t.Field("key", &PreferenceControl::key);
    t.Field("defaultValue", &PreferenceControl::defaultValue);
}

void PreferenceControl::Start() {
    // The slider is looked for first, so on an object with both controls the toggle stays unbound.
    if (auto* slider = GetComponent<Slider>()) {
        slider->SetValueWithoutNotify(Prefs::GetFloat(key, defaultValue));
        slider->onValueChanged.AddListener([this](float v) { Prefs::SetFloat(key, v); }, this);
    } else if (auto* toggle = GetComponent<Toggle>()) {
        // The float default becomes an integer first: -10 gives 1 and so on, 0 gives off.
        toggle->SetIsOnWithoutNotify(Prefs::GetInt(key, defaultValue != 0.0f ? 1 : 0) != 0);
        toggle->onValueChanged.AddListener([this](bool on) { Prefs::SetInt(key, on ? 1 : 0); }, this);
    } else {
        Log::Error("PreferenceControl on {}: no Slider or Toggle to bind \"{}\" to", gameObject()->name, key);
    }
}

} // namespace bm
