/*
 * Answers the reflected message by putting a random clip and pitch on one shared audio source
 * before starting it.
 */
#include "game/painting/ChangeColorSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(ChangeColorSound, Behaviour) {
    t.Field("CCAudioSource", &ChangeColorSound::CCAudioSource);
    t.Field("CCSounds", &ChangeColorSound::CCSounds);
    t.Message("PlayCCSound", &ChangeColorSound::PlayCCSound);
}

void ChangeColorSound::PlayCCSound() {
    AudioSource* source = CCAudioSource.Get();
    if (!source || CCSounds.empty()) return;
    // Both casts matter: int arguments draw a whole index here, while the float arguments below
    // draw a fractional pitch.
    source->clip = CCSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(CCSounds.size())))];
    source->pitch = Random::Range(0.9f, 1.1f);
    source->Play();
}

} // namespace bm
