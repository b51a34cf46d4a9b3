/*
 * Mixes registered voices into interleaved float stereo, either from the device callback or into a
 * capture buffer. Register adds a voice and hooks Sync to the end of the frame; Sync copies the
 * source fields into the voices, and Mix reads the voices, never the sources. One mutex guards the
 * entries, the voices, the clock and the captured samples, because Mix may run on SDL's thread. It
 * is not recursive, so code that holds it must not call a function here that locks it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace bm {

namespace {

// The source reference can go empty, and Sync then skips the entry; the shared voice stays valid
// for Mix until the entry is erased.
struct Entry {
    Ref<AudioSource> source;
    std::shared_ptr<AudioVoice> voice;
};

struct State {
    std::mutex lock;
    std::vector<Entry> entries;
    // The hook and device flags and captureDebt are used without the lock, so they belong to the
    // main thread and must stay out of Mix.
    bool hooked = false;
    SDL_AudioDeviceID device = 0;
    bool deviceTried = false;
    long long clock = 0;
    std::vector<float> gains;
    std::vector<float> captured;
    double captureDebt = 0.0; // frames of the frame time not rendered yet
};

State& S() {
    static State s;
    return s;
}

void DeviceCallback(void*, Uint8* stream, int len) {
    // SDL gives the length in bytes and one stereo frame takes 8, so 8192 bytes are 1024 frames.
    AudioSystem::Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

void OpenDevice(State& s) {
    // Set before anything can fail, so that a machine without sound is not probed again at each
    // Register; CloseDevice clears it.
    s.deviceTried = true;
    if (AudioSystem::silentDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound output ({})", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::Frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    // The last argument, 0, allows no change of format: SDL converts for the hardware, and the
    // callback can rely on float stereo at the clip rate.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        Log::Warning("Audio: cannot open the output device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(s.device, 0);
    Log::Info("Audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", have.freq);
}

// Renders this frame's share of audio into the capture buffer.
void CaptureFrame() {
    State& s = S();
    s.captureDebt += static_cast<double>(Time::unscaledDeltaTime) * AudioClip::Frequency;
    const int frames = static_cast<int>(s.captureDebt);
    if (frames <= 0) return;
    // The fraction is carried over so that capture does not drift from frame time: at 1/144 s a
    // frame is worth 306.25 audio frames, so 306 are rendered and 0.25 waits for the next call.
    s.captureDebt -= frames;
    // Render locks the mutex inside Mix, so the lock below may be taken only after it returns.
    std::vector<float> block = AudioSystem::Render(frames);
    std::lock_guard<std::mutex> g(s.lock);
    s.captured.insert(s.captured.end(), block.begin(), block.end());
    const size_t limit = static_cast<size_t>(AudioSystem::CaptureLimitSeconds) * AudioClip::Frequency * 2;
    // Drops the oldest samples. The limit is an even count, which keeps left and right in step.
    if (s.captured.size() > limit) s.captured.erase(s.captured.begin(), s.captured.end() - static_cast<long>(limit));
}

// Mixes `n` frames of one clip at `pos` into out (stereo), with gains per channel. Returns
// false once a clip that does not loop has ended.
bool MixClip(const AudioClip& clip, double& pos, float pitch, bool loop, float gl, float gr, float* out, int n) {
    const long long length = clip.frames();
    if (length == 0) return false;
    const float* data = clip.samples().data();
    const int ch = clip.channels();
    // The position moves by the pitch per output frame, so 2 plays twice as fast; the lower bound
    // keeps it moving forward.
    const double step = std::clamp(static_cast<double>(pitch), 0.05, 4.0);
    for (int f = 0; f < n; ++f) {
        if (pos >= static_cast<double>(length)) {
            if (!loop) return false;
            // The wrap keeps the overshoot: with 100 frames, position 101.5 becomes 1.5, so a loop
            // at any pitch keeps its timing.
            pos = std::fmod(pos, static_cast<double>(length));
        }
        // Blends linearly between two neighbouring frames: position 2.25 gives frame 2 plus a
        // quarter of the step to frame 3. After the last frame a loop blends towards frame 0,
        // while a clip that ends holds its last value.
        const long long i = static_cast<long long>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        long long j = i + 1;
        if (j >= length) j = loop ? 0 : i;
        const float* a = data + i * ch;
        const float* b = data + j * ch;
        const float l = a[0] + (b[0] - a[0]) * t;
        const float r = ch == 2 ? a[1] + (b[1] - a[1]) * t : l;
        // Adds to the buffer instead of writing it, so that voices sum; the caller clears it
        // first.
        out[f * 2] += l * gl;
        out[f * 2 + 1] += r * gr;
        pos += step;
    }
    // Reports an end that falls exactly on the block's edge now, not one block later.
    if (!loop && pos >= static_cast<double>(length)) return false;
    return true;
}

bool Mixable(const std::shared_ptr<AudioClip>& clip) { return clip && clip->loadState() == AudioDataLoadState::Loaded; }

void MixVoice(AudioVoice& v, const std::vector<float>& gains, long long clockAt, float* out, int n) {
    const float groupGain = v.group >= 0 && v.group < static_cast<int>(gains.size()) ? gains[static_cast<size_t>(v.group)] : 1.0f;
    const float pan = std::clamp(v.pan, -1.0f, 1.0f);
    // Pan only turns down the opposite side: 0.5 gives left 0.5 and right 1, and the centre leaves
    // both at full gain.
    const float gl = groupGain * (pan > 0.0f ? 1.0f - pan : 1.0f);
    const float gr = groupGain * (pan < 0.0f ? 1.0f + pan : 1.0f);
    if (v.playing && Mixable(v.clip)) {
        int offset = 0;
        // Places a scheduled start inside the block: with the clock at 1000, a start at 1040 and
        // 64 frames, the first 40 are left alone and 24 are mixed. A start beyond the block gives
        // offset n and stays pending; one already past gives 0.
        if (v.startFrame >= 0) offset = static_cast<int>(std::clamp(v.startFrame - clockAt, 0LL, static_cast<long long>(n)));
        if (offset < n) {
            v.startFrame = -1;
            if (!MixClip(*v.clip, v.position, v.pitch, v.loop, gl * v.volume, gr * v.volume, out + offset * 2, n - offset)) {
                v.playing = false;
                v.position = 0.0;
            }
        }
    } else if (v.playing && !v.clip) {
        v.playing = false;
    }
    // One-shots share the voice's volume, pitch and pan but never loop. One that has ended, or
    // whose clip is not loaded, is removed.
    std::erase_if(v.oneShots, [&](AudioVoice::OneShot& shot) {
        if (!Mixable(shot.clip)) return true;
        const float g = v.volume * shot.volumeScale;
        return !MixClip(*shot.clip, shot.position, v.pitch, false, gl * g, gr * g, out, n);
    });
}

} // namespace

void AudioSystem::Register(AudioSource* source, std::shared_ptr<AudioVoice> voice) {
    State& s = S();
    if (!AudioMixer::Configured()) (void)AudioMixer::LoadDefault();
    {
        std::lock_guard<std::mutex> g(s.lock);
        // A voice is entered once, so sources may register again before each play.
        for (const Entry& e : s.entries)
            if (e.voice == voice) return;
        s.entries.push_back({source, std::move(voice)});
    }
    if (!s.hooked) {
        s.hooked = true;
        FrameHooks::AddHook(FramePhase::EndOfFrame, [] {
            // Sync comes first, so that the captured block uses the values set during this frame.
            Sync();
            if (capture) CaptureFrame();
        });
        FrameHooks::AddShutdownHook([] {
            // The device closes before the mixer is reset, so that no callback mixes with a mixer
            // being torn down.
            CloseDevice();
            State& st = S();
            st.hooked = false;
            AudioMixer::Reset();
            st.captureDebt = 0.0;
        });
    }
    if (openDevice && !capture && !s.deviceTried) OpenDevice(s);
}

void AudioSystem::Unregister(const AudioVoice* voice) {
    State& s = S();
    // Waits for a block being mixed; once this returns, Mix no longer reaches the voice.
    std::lock_guard<std::mutex> g(s.lock);
    std::erase_if(s.entries, [voice](const Entry& e) { return e.voice.get() == voice; });
}

void AudioSystem::Sync() {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (Entry& e : s.entries) {
        AudioSource* src = e.source.Get();
        if (!src) continue;
        AudioVoice& v = *e.voice;
        // A new clip starts at its beginning, but the playing flag is kept, so a playing voice
        // goes straight on with it.
        if (v.clip != src->clip) {
            v.clip = src->clip;
            v.position = 0.0;
        }
        v.volume = std::clamp(src->volume, 0.0f, 1.0f);
        v.pitch = std::clamp(src->pitch, 0.05f, 4.0f);
        v.pan = std::clamp(src->panStereo, -1.0f, 1.0f);
        v.loop = src->loop;
        int group = AudioMixer::FindGroup(src->outputAudioMixerGroup);
        if (group < 0) {
            Log::WarningOnce("Audio: no mixer group \"{}\"; the default group plays it", src->outputAudioMixerGroup);
            group = AudioMixer::FindGroup("");
        }
        v.group = group;
    }
}

void AudioSystem::Start(AudioVoice& voice, long long frame) {
    std::lock_guard<std::mutex> g(S().lock);
    voice.position = 0.0;
    // Uses the clip already in the voice, so Sync must run first when the source's clip has
    // changed. Without a clip or frames, nothing is scheduled.
    voice.playing = voice.clip && voice.clip->frames() > 0;
    voice.startFrame = voice.playing ? frame : -1;
}

void AudioSystem::AddOneShot(AudioVoice& voice, std::shared_ptr<AudioClip> clip, float volumeScale) {
    std::lock_guard<std::mutex> g(S().lock);
    voice.oneShots.push_back({std::move(clip), std::max(volumeScale, 0.0f), 0.0});
}

void AudioSystem::Halt(AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    voice.playing = false;
    voice.position = 0.0;
    voice.startFrame = -1;
    voice.oneShots.clear();
}

bool AudioSystem::IsPlaying(const AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    // A voice waiting for its scheduled frame already counts as playing.
    return voice.playing || !voice.oneShots.empty();
}

double AudioSystem::Position(const AudioVoice& voice) {
    std::lock_guard<std::mutex> g(S().lock);
    return voice.position;
}

void AudioSystem::Exclusive(const std::function<void()>& fn) {
    std::lock_guard<std::mutex> g(S().lock);
    fn();
}

long long AudioSystem::DspFrame() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().clock;
}

double AudioSystem::DspTime() { return static_cast<double>(DspFrame()) / AudioClip::Frequency; }

void AudioSystem::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * 2);
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Group gains (snapshot transitions) step every 64 frames.
    constexpr int Chunk = 64;
    // A block of 100 frames is mixed as 64 and then 36; the clock itself moves only after the last
    // part, so each part adds its own offset.
    for (int at = 0; at < frames; at += Chunk) {
        const int n = std::min(Chunk, frames - at);
        const long long clockAt = s.clock + at;
        AudioMixer::GroupGains(clockAt, s.gains);
        for (Entry& e : s.entries) MixVoice(*e.voice, s.gains, clockAt, out + at * 2, n);
    }
    s.clock += frames;
    // Runs once over the finished sum, since single voices cannot tell how loud the total is.
    AudioMixer::Limit(out, frames);
}

std::vector<float> AudioSystem::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2);
    if (frames > 0) Mix(out.data(), frames);
    return out;
}

std::vector<float> AudioSystem::TakeCapture() {
    std::lock_guard<std::mutex> g(S().lock);
    return std::exchange(S().captured, {});
}

bool AudioSystem::DeviceOpen() { return S().device != 0; }

void AudioSystem::CloseDevice() {
    State& s = S();
    if (s.device) {
        // Closing waits for a running callback, which needs the mutex in Mix; holding the mutex
        // here would deadlock.
        SDL_CloseAudioDevice(s.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.device = 0;
    s.deviceTried = false;
}

} // namespace bm
