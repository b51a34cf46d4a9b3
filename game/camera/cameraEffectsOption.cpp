/*
 * Binds each stored effect choice to the camera and to a toggle through one shared helper, run
 * four times at Start.
 */
#include "game/camera/cameraEffectsOption.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"

namespace bm {

BM_REGISTER_COMPONENT(cameraEffectsOption, Behaviour) {
    t.Field("bloomButton", &cameraEffectsOption::bloomButton);
    t.Field("AOButton", &cameraEffectsOption::AOButton);
    t.Field("CameraWaverButton", &cameraEffectsOption::CameraWaverButton);
    t.Field("FrustumJitterButton", &cameraEffectsOption::FrustumJitterButton);
}

namespace {

template <typename T> void BindEffectOption(const FXOption<T>& option, Toggle* toggle, const Object* owner) {
    // Applies the choice even when the toggle is missing. It also writes the value back, so a
    // default becomes a stored preference on the first run.
    option.SetValue(option.GetValue());
    if (!toggle) {
        Log::Warning("cameraEffectsOption: no toggle for the option \"{}\"", option.keyName);
        return;
    }
    toggle->SetIsOnWithoutNotify(option.GetValue());
    // The listener keeps a reference to `option`, which must outlive it; the options passed here
    // are static members.
    toggle->onValueChanged.AddListener([&option](bool on) { option.SetValue(on); }, owner);
}

} // namespace

void cameraEffectsOption::Start() {
    BindEffectOption(BloomOption, bloomButton.Get(), this);
    BindEffectOption(SESSAOOption, AOButton.Get(), this);
    BindEffectOption(CameraWaverOption, CameraWaverButton.Get(), this);
    BindEffectOption(FrustumJitterOption, FrustumJitterButton.Get(), this);
}

} // namespace bm
