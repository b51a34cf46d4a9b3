#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(AudioSource, Behaviour) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Message("Play", &AudioSource::Play);
    t.Message("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() : voice_(std::make_shared<AudioVoice>()) {}

AudioSource::~AudioSource() { AudioSystem::Unregister(voice_.get()); }

void AudioSource::Awake() { AudioSystem::Register(this, voice_); }

// Like its name's promise on the first enable, and again on every later one: a source whose
// object was hidden starts over when it is shown again.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioSystem::Register(this, voice_);
    AudioSystem::Sync();
    AudioSystem::Start(*voice_);
}

void AudioSource::Stop() { AudioSystem::Halt(*voice_); }

bool AudioSource::isPlaying() const { return AudioSystem::IsPlaying(*voice_); }

float AudioSource::time() const { return static_cast<float>(AudioSystem::Position(*voice_)) / AudioClip::Frequency; }

void AudioSource::OnDisable() { Stop(); }

} // namespace bm
