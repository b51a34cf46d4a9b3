#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace bm {

namespace {

struct Entry {
    Ref<AudioSource> source;
    std::shared_ptr<AudioVoice> voice;
};

struct State {
    std::mutex lock;
    std::vector<Entry> entries;
    bool hooked = false;
    SDL_AudioDeviceID device = 0;
    bool deviceTried = false;
};

State& S() {
    static State s;
    return s;
}

void Callback(void*, Uint8* stream, int len) {
    AudioSystem::Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * AudioClip::Channels));
}

void OpenDevice(State& s) {
    s.deviceTried = true;
    if (AudioSystem::silentDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound output ({})", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::Frequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::Channels;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        Log::Warning("Audio: cannot open the output device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(s.device, 0);
    Log::Info("Audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", have.freq);
}

} // namespace

void AudioSystem::Register(AudioSource* source, std::shared_ptr<AudioVoice> voice) {
    State& s = S();
    {
        std::lock_guard<std::mutex> g(s.lock);
        for (const Entry& e : s.entries)
            if (e.voice == voice) return;
        s.entries.push_back({source, std::move(voice)});
    }
    if (!s.hooked) {
        s.hooked = true;
        FrameHooks::AddHook(FramePhase::EndOfFrame, [] { Sync(); });
        FrameHooks::AddShutdownHook([] {
            CloseDevice();
            S().hooked = false;
        });
    }
    if (openDevice && !s.deviceTried) OpenDevice(s);
}

void AudioSystem::Unregister(const AudioVoice* voice) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    std::erase_if(s.entries, [voice](const Entry& e) { return e.voice.get() == voice; });
}

void AudioSystem::Sync() {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (Entry& e : s.entries) {
        AudioSource* src = e.source.Get();
        if (!src) continue;
        if (e.voice->clip != src->clip) {
            e.voice->clip = src->clip;
            e.voice->position = 0;
        }
        e.voice->volume = std::clamp(src->volume, 0.0f, 1.0f);
        e.voice->loop = src->loop;
    }
}

void AudioSystem::Start(AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    voice.position = 0;
    voice.playing = voice.clip && voice.clip->frames() > 0;
}

void AudioSystem::Halt(AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    voice.playing = false;
    voice.position = 0;
}

bool AudioSystem::IsPlaying(const AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    return voice.playing;
}

long long AudioSystem::Position(const AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    return voice.position;
}

void AudioSystem::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * AudioClip::Channels);
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (Entry& e : s.entries) {
        AudioVoice& v = *e.voice;
        if (!v.playing || !v.clip) continue;
        const std::vector<float>& samples = v.clip->samples();
        const long long length = v.clip->frames();
        for (int f = 0; f < frames && v.playing; ++f) {
            if (v.position >= length) {
                if (!v.loop || length == 0) {
                    v.playing = false;
                    v.position = 0;
                    break;
                }
                v.position = 0;
            }
            size_t at = static_cast<size_t>(v.position) * AudioClip::Channels;
            out[f * 2] += samples[at] * v.volume;
            out[f * 2 + 1] += samples[at + 1] * v.volume;
            ++v.position;
        }
        if (v.playing && !v.loop && v.position >= length) {
            v.playing = false;
            v.position = 0;
        }
    }
}

bool AudioSystem::DeviceOpen() { return S().device != 0; }

void AudioSystem::CloseDevice() {
    State& s = S();
    if (s.device) {
        SDL_CloseAudioDevice(s.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.device = 0;
    s.deviceTried = false;
}

} // namespace bm
