/*
 * Each "PlayFootstepSound" message picks a new pitch within 5 percent of normal and then plays a
 * random clip as a one-shot. Without a source it returns before logging; an empty clip set still
 * changes the pitch and logs.
 */
#include "game/audio/PlebSounds.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"

namespace bm {

BM_REGISTER_COMPONENT(PlebSounds, Behaviour) {
    t.Field("plebAudioSource", &PlebSounds::plebAudioSource);
    t.Field("plebFootstepSounds", &PlebSounds::plebFootstepSounds);
    t.Message("PlayFootstepSound", &PlebSounds::PlayFootstepSound);
}

void PlebSounds::PlayFootstepSound() {
    AudioSource* s = plebAudioSource.Get();
    if (!s) return;
    s->pitch = Random::Range(0.95f, 1.05f);
    if (auto clip = RandomClip(plebFootstepSounds)) s->PlayOneShot(clip);
    Log::Info("Footstep sound");
}

} // namespace bm
