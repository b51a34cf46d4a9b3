#pragma once
// PreferenceControl: binds the Slider or Toggle on its object to one preference. When it
// starts, the control shows the stored value (defaultValue when absent) without raising its
// event; every change writes the preference: a slider's value as a float in the slider's own
// units (decibels for the volumes), a toggle as the integer 1 or 0.
//
//   {"type": "PreferenceControl", "key": "MusicVolume", "defaultValue": -10}

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class PreferenceControl : public Behaviour {
public:
    std::string key;
    float defaultValue = 0.0f; // a toggle is on for any value but 0

    void Start() override;
};

} // namespace bm
