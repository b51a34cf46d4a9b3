/*
 * Each message replaces the source's clip with a random pick and starts it with Play, not as a
 * one-shot; a missing source or null pick leaves the source untouched.
 */
#include "game/audio/TextSound.h"

#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"

namespace bm {

BM_REGISTER_COMPONENT(TextSound, Behaviour) {
    t.Field("TextAudioSource", &TextSound::TextAudioSource);
    t.Field("TextSounds", &TextSound::TextSounds);
    t.Message("PlayTextSound", &TextSound::PlayTextSound);
}

void TextSound::PlayTextSound() {
    AudioSource* s = TextAudioSource.Get();
    auto clip = RandomClip(TextSounds);
    if (!s || !clip) return;
    s->clip = clip;
    s->Play();
}

} // namespace bm
