#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(AudioSource, Behaviour) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("panStereo", &AudioSource::panStereo);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    t.Message("Play", &AudioSource::Play);
    t.Message("Stop", &AudioSource::Stop);
}

namespace {

// A deferred clip (music) is decoded before it plays, so that its first block is not lost.
bool ReadyToPlay(const std::shared_ptr<AudioClip>& c) {
    if (!c) return false;
    if (c->EnsureLoaded()) return true;
    Log::Error("Sound \"{}\": cannot be decoded", c->name);
    return false;
}

} // namespace

AudioSource::AudioSource() : voice_(std::make_shared<AudioVoice>()) {}

AudioSource::~AudioSource() { AudioSystem::Unregister(voice_.get()); }

void AudioSource::Awake() { AudioSystem::Register(this, voice_); }

// Like its name's promise on the first enable, and again on every later one: a source whose
// object was hidden starts over when it is shown again.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() { PlayScheduled(-1.0); }

void AudioSource::PlayScheduled(double dspTime) {
    ReadyToPlay(clip);
    AudioSystem::Register(this, voice_);
    AudioSystem::Sync();
    const long long frame = dspTime < 0.0 ? -1 : std::llround(dspTime * AudioClip::Frequency);
    AudioSystem::Start(*voice_, frame);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!ReadyToPlay(oneShot)) return;
    AudioSystem::Register(this, voice_);
    AudioSystem::Sync();
    AudioSystem::AddOneShot(*voice_, oneShot, volumeScale);
}

void AudioSource::Stop() { AudioSystem::Halt(*voice_); }

bool AudioSource::isPlaying() const { return AudioSystem::IsPlaying(*voice_); }

float AudioSource::time() const { return static_cast<float>(AudioSystem::Position(*voice_) / AudioClip::Frequency); }

void AudioSource::OnDisable() { Stop(); }

} // namespace bm
