/*
 * Awake makes a single pick through RandomClip and needs both a live source and a non-null clip;
 * otherwise it does nothing.
 */
#include "game/audio/PlayRandomAudioClipOnAwake.h"

#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"

namespace bm {

BM_REGISTER_COMPONENT(PlayRandomAudioClipOnAwake, Behaviour) {
    t.Field("source", &PlayRandomAudioClipOnAwake::source);
    t.Field("audioClips", &PlayRandomAudioClipOnAwake::audioClips);
}

void PlayRandomAudioClipOnAwake::Awake() {
    AudioSource* s = source.Get();
    if (auto clip = RandomClip(audioClips); s && clip) s->PlayOneShot(clip);
}

} // namespace bm
