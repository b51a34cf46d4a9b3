#pragma once
// cameraEffectsOption: the graphics options of the settings screen, four toggles over the
// main camera's switchable effects. When it starts, each option's stored choice is applied
// to the camera, shown on its toggle, and the toggle's changes apply and store the new one.
//
// | option              | key            | default | effect        |
// | BloomOption         | "Bloom"        | off     | bloom         |
// | SESSAOOption        | "AO"           | off     | sessao        |
// | CameraWaverOption   | "CameraWaver"  | on      | waver         |
// | FrustumJitterOption | "FrustumJitter"| off     | frustumJitter |
//
//   scene file: { "type": "cameraEffectsOption", "bloomButton": {"ref": "Panel/Bloom"}, ... }

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/FrustumJitter.h"
#include "game/camera/CameraWaver.h"
#include "game/camera/FXOption.h"

namespace bm {

class Toggle;

class cameraEffectsOption : public Behaviour {
public:
    static constexpr FXOption<Bloom> BloomOption{"Bloom", &CameraEffects::bloom, false};
    static constexpr FXOption<AmbientOcclusion> SESSAOOption{"AO", &CameraEffects::sessao, false};
    static constexpr FXOption<CameraWaver> CameraWaverOption{"CameraWaver", &CameraEffects::waver, true};
    static constexpr FXOption<FrustumJitter> FrustumJitterOption{"FrustumJitter", &CameraEffects::frustumJitter, false};

    Ref<Toggle> bloomButton;
    Ref<Toggle> AOButton;
    Ref<Toggle> CameraWaverButton;
    Ref<Toggle> FrustumJitterButton;

    void Start() override;
};

} // namespace bm
