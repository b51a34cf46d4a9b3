#pragma once
// CameraEffects: the main camera's screen effects, switched together with the camera. Four
// can be switched by the player — `bloom`, `waver` (the sway, CameraWaver), `frustumJitter`
// and `sessao` (ambient occlusion) — and `curves` (colour correction) and `enhance`
// (contrast) are on whenever this component is.
//
// Enabling: each switchable effect is on exactly when its bit of `activeFlags` is set (bit 0
// bloom, 1 waver, 2 jitter, 3 ambient occlusion), and `curves` and `enhance` come on. The
// first enabling takes the bits from the player's graphics options (the preferences of
// cameraEffectsOption), so every camera starts as the player chose. Disabling: the four
// switches' states are stored back into `activeFlags` and all six effects go off; the next
// enabling brings back exactly that state.
//
// Effects missing from the camera are skipped; Awake takes any reference left empty from the
// components of its own object.
//
//   scene file: { "type": "CameraEffects" }   (beside Bloom, CameraWaver, FrustumJitter,
//                                               AmbientOcclusion, ColorCurves, ContrastEnhance)

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace bm {

class AmbientOcclusion;
class Bloom;
class CameraWaver;
class ColorCurves;
class ContrastEnhance;
class FrustumJitter;

class CameraEffects : public Behaviour {
public:
    static constexpr int32_t BloomFlag = 1, WaverFlag = 2, JitterFlag = 4, AOFlag = 8;

    Ref<Bloom> bloom;
    Ref<CameraWaver> waver;
    Ref<FrustumJitter> frustumJitter;
    Ref<AmbientOcclusion> sessao;
    Ref<ColorCurves> curves;
    Ref<ContrastEnhance> enhance;
    int32_t activeFlags = 31;

    // Switches one of the four switchable effects: at once while this component is enabled
    // and active, otherwise in `activeFlags`, for the next enabling. Other behaviours are ignored.
    void SetEffectEnabled(Behaviour* effect, bool on);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The flag of one of the four switchable effects, 0 for anything else.
    int32_t FlagOf(const Behaviour* effect) const;

    bool flagsRemembered_ = false; // activeFlags holds a state this component stored
};

} // namespace bm
