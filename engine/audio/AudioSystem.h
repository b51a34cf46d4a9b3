#pragma once
// AudioSystem: mixes every playing AudioSource through its mixer group (AudioMixer) into the
// output (SDL audio, 44100 Hz float stereo). The device callback runs on SDL's audio thread;
// sources are changed on the main thread and copied to their voices once per frame under the
// mixer's lock. The audio clock counts the frames mixed so far; scheduled starts are exact
// to the frame on it.
//
// Outputs:
//   - the SDL device, opened when the first source is created (SDL_AUDIODRIVER=dummy runs
//     it without sound hardware, =disk writes it to a file);
//   - capture: no device; each frame renders that frame's unscaled time of audio into a
//     buffer that tests read with TakeCapture (headless runs stay deterministic);
//   - neither (openDevice false): tests call Mix themselves.
// The mixer description is read from the assets when the first source is registered.

#include "engine/core/Status.h"

#include <functional>
#include <memory>
#include <vector>

namespace bm {

class AudioClip;
class AudioSource;

// What the mixer plays for one source (shared between the source and the mixer).
struct AudioVoice {
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
    };
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    int group = 0;
    bool playing = false;
    long long startFrame = -1; // audio-clock frame of a scheduled start not reached yet; -1 none
    double position = 0.0;     // next frame of the clip (fractional when the pitch is not 1)
    std::vector<OneShot> oneShots;
};

class AudioSystem {
public:
    // Whether the first source opens the output device (tests set this false and call Mix).
    static inline bool openDevice = true;
    // Whether the device opens on SDL's silent "dummy" driver (headless runs) unless
    // SDL_AUDIODRIVER names another; the mixer's clock runs, nothing reaches the speakers.
    static inline bool silentDriver = false;
    // Whether the output is the capture buffer instead of a device (set before the first source).
    static inline bool capture = false;
    // The most audio the capture buffer keeps (older frames are dropped).
    static constexpr int CaptureLimitSeconds = 120;

    // Adds a voice to the mixer; the first call hooks the per-frame sync and opens the output.
    static void Register(AudioSource* source, std::shared_ptr<AudioVoice> voice);
    static void Unregister(const AudioVoice* voice);
    // Copies every source's clip, volume, pitch, pan, loop flag and group into its voice (once per frame).
    static void Sync();
    // Changes a voice under the mixer's lock; Start at `frame` of the audio clock (-1: at once).
    static void Start(AudioVoice& voice, long long frame = -1);
    static void AddOneShot(AudioVoice& voice, std::shared_ptr<AudioClip> clip, float volumeScale);
    static void Halt(AudioVoice& voice);
    static bool IsPlaying(const AudioVoice& voice);
    static double Position(const AudioVoice& voice);

    // Runs `fn` while no block is being mixed (under the mixer's lock; fn must not call back in).
    static void Exclusive(const std::function<void()>& fn);

    // The audio clock: frames mixed so far, and the same in seconds.
    static long long DspFrame();
    static double DspTime();

    // Mixes `frames` stereo frames of every playing voice into `out` (overwritten), advancing
    // them and the clock, and limits the sum below full scale.
    static void Mix(float* out, int frames);
    // Mixes `frames` into a new buffer (interleaved stereo).
    static std::vector<float> Render(int frames);
    // The captured audio since the last call (interleaved stereo), emptied.
    static std::vector<float> TakeCapture();

    static bool DeviceOpen();
    static void CloseDevice();
};

} // namespace bm
