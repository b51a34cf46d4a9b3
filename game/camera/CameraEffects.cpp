/*
 * Keeps two records of the switchable effects: their own enabled states count while this component
 * is on, and `activeFlags` while it is off. OnEnable copies the flags to the effects, and
 * OnDisable reads them back before switching everything off. SetEffectEnabled changes whichever
 * record counts at that moment. Awake fills empty references, which the other steps skip.
 */
#include "game/camera/CameraEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/AmbientOcclusion.h"
#include "engine/render/Bloom.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/ContrastEnhance.h"
#include "engine/render/FrustumJitter.h"
#include "game/camera/CameraWaver.h"
#include "game/camera/cameraEffectsOption.h"

namespace bm {

BM_REGISTER_COMPONENT(CameraEffects, Behaviour) {
    t.Field("bloom", &CameraEffects::bloom);
    t.Field("waver", &CameraEffects::waver);
    t.Field("frustumJitter", &CameraEffects::frustumJitter);
    t.Field("sessao", &CameraEffects::sessao);
    t.Field("curves", &CameraEffects::curves);
    t.Field("enhance", &CameraEffects::enhance);
    t.Field("activeFlags", &CameraEffects::activeFlags);
}

namespace {

template <typename T> void TakeOwnEffect(const GameObject* go, Ref<T>& ref) {
    if (!ref) ref.Reset(go->GetComponent<T>());
}

template <typename T> void SwitchEffect(Ref<T>& ref, bool on) {
    if (T* e = ref.Get()) e->SetEnabled(on);
}

template <typename T> bool EffectOn(const Ref<T>& ref) {
    const T* e = ref.Get();
    // A missing effect counts as off, so OnDisable stores its bit as 0.
    return e && e->enabled();
}

} // namespace

void CameraEffects::Awake() {
    const GameObject* go = gameObject();
    TakeOwnEffect(go, bloom);
    TakeOwnEffect(go, waver);
    TakeOwnEffect(go, frustumJitter);
    TakeOwnEffect(go, sessao);
    TakeOwnEffect(go, curves);
    TakeOwnEffect(go, enhance);
}

int32_t CameraEffects::FlagOf(const Behaviour* effect) const {
    // Must come first: on a camera without bloom, `bloom.Get()` is null too, and a null effect
    // would be taken for bloom.
    if (!effect) return 0;
    if (effect == bloom.Get()) return BloomFlag;
    if (effect == waver.Get()) return WaverFlag;
    if (effect == frustumJitter.Get()) return JitterFlag;
    if (effect == sessao.Get()) return AOFlag;
    // `curves` and `enhance` end here, which is why SetEffectEnabled cannot switch them.
    return 0;
}

void CameraEffects::SetEffectEnabled(Behaviour* effect, bool on) {
    int32_t flag = FlagOf(effect);
    if (!flag) return;
    if (isActiveAndEnabled()) {
        // The flags can stay as they are, since OnDisable will read the state from the effect.
        effect->SetEnabled(on);
        return;
    }
    // From 15, switching jitter (4) off leaves 11, and switching it on again gives 15.
    activeFlags = on ? activeFlags | flag : activeFlags & ~flag;
}

void CameraEffects::OnEnable() {
    // Reading the options again on a later enabling would overwrite what OnDisable stored.
    if (!flagsRemembered_) {
        activeFlags = (cameraEffectsOption::BloomOption.GetValue() ? BloomFlag : 0) |
                      (cameraEffectsOption::CameraWaverOption.GetValue() ? WaverFlag : 0) |
                      (cameraEffectsOption::FrustumJitterOption.GetValue() ? JitterFlag : 0) |
                      (cameraEffectsOption::SESSAOOption.GetValue() ? AOFlag : 0);
        flagsRemembered_ = true;
    }
    SwitchEffect(bloom, (activeFlags & BloomFlag) != 0);
    SwitchEffect(waver, (activeFlags & WaverFlag) != 0);
    SwitchEffect(frustumJitter, (activeFlags & JitterFlag) != 0);
    SwitchEffect(sessao, (activeFlags & AOFlag) != 0);
    SwitchEffect(curves, true);
    SwitchEffect(enhance, true);
}

void CameraEffects::OnDisable() {
    // Bits beyond the four pass through unchanged, and the four are rebuilt from the effects:
    // bloom and ambient occlusion alone give 1 + 8 = 9.
    int32_t kept = activeFlags & ~(BloomFlag | WaverFlag | JitterFlag | AOFlag);
    activeFlags = kept | (EffectOn(bloom) ? BloomFlag : 0) | (EffectOn(waver) ? WaverFlag : 0) |
                  (EffectOn(frustumJitter) ? JitterFlag : 0) | (EffectOn(sessao) ? AOFlag : 0);
    // Only after the states are stored; the other way round, all four would be remembered as off.
    SwitchEffect(bloom, false);
    SwitchEffect(waver, false);
    SwitchEffect(frustumJitter, false);
    SwitchEffect(sessao, false);
    SwitchEffect(curves, false);
    SwitchEffect(enhance, false);
}

} // namespace bm
