/*
 * Takes a snapshot of two effect values in Awake and writes it back on ResetWow. Awake must run
 * before anything alters the effects, or the altered values become the ones restored.
 */
#include "game/camera/cameraEffectsReset.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Bloom.h"
#include "engine/render/ColorCurves.h"

namespace bm {

BM_REGISTER_COMPONENT(cameraEffectsReset, Behaviour) {}

void cameraEffectsReset::Awake() {
    if (const Bloom* bloom = GetComponent<Bloom>()) startBloom = bloom->intensity;
    if (const ColorCurves* curves = GetComponent<ColorCurves>()) startSaturation = curves->saturation;
}

void cameraEffectsReset::ResetWow() {
    if (Bloom* bloom = GetComponent<Bloom>()) bloom->intensity = startBloom;
    if (ColorCurves* curves = GetComponent<ColorCurves>()) curves->saturation = startSaturation;
    Log::Info("effects reset");
}

} // namespace bm
