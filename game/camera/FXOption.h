#pragma once
// FXOption: one switchable camera effect as a graphics option the player's choice of which
// persists. `keyName` is its preferences key, `selector` picks the effect from the camera's
// CameraEffects, `defaultValue` is the choice before the player made one.
//
//   constexpr FXOption<Bloom> bloomOption{"Bloom", &CameraEffects::bloom, false};
//   bloomOption.SetValue(!bloomOption.GetValue());
//
// SetValue switches the effect on CameraController::main()'s CameraEffects (through
// CameraEffects::SetEffectEnabled, so a camera whose effects are off for now, behind a frozen
// backdrop, takes the choice when they come back) and stores 1 or 0 under the key; without a
// main camera only the preference changes.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEffects.h"

namespace bm {

template <typename T> struct FXOption {
    const char* keyName;
    Ref<T> CameraEffects::*selector;
    bool defaultValue;

    // The stored choice: the preference integer under keyName (defaultValue when absent) is not 0.
    bool GetValue() const { return Prefs::GetInt(keyName, defaultValue ? 1 : 0) != 0; }

    void SetValue(bool value) const {
        if (CameraController* main = CameraController::main())
            if (CameraEffects* effects = main->GetComponent<CameraEffects>())
                if (T* effect = (effects->*selector).Get()) effects->SetEffectEnabled(effect, value);
        Prefs::SetInt(keyName, value ? 1 : 0);
    }
};

} // namespace bm
