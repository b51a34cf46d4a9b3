#pragma once
// AudioSystem: mixes every playing AudioSource into the output device (SDL audio, 44100 Hz
// float stereo; SDL_AUDIODRIVER=dummy runs it without sound hardware). The device callback
// runs on SDL's audio thread; sources are changed on the main thread and copied to their
// voices once per frame under the mixer's lock.
//
// The device opens when the first source is created (unless openDevice is false, as in
// tests that render into a buffer with Mix) and closes when the engine shuts down.

#include "engine/core/Status.h"

#include <memory>

namespace bm {

class AudioClip;
class AudioSource;

// What the mixer plays for one source (shared between the source and the mixer).
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    long long position = 0; // next frame of the clip
};

class AudioSystem {
public:
    // Whether the first source opens the output device (tests set this false and call Mix).
    static inline bool openDevice = true;
    // Whether the device opens on SDL's silent "dummy" driver (headless runs) unless
    // SDL_AUDIODRIVER names another; the mixer's clock runs, nothing reaches the speakers.
    static inline bool silentDriver = false;

    // Adds a voice to the mixer; the first call hooks the per-frame sync and opens the device.
    static void Register(AudioSource* source, std::shared_ptr<AudioVoice> voice);
    static void Unregister(const AudioVoice* voice);
    // Copies every source's clip, volume and loop flag into its voice (once per frame).
    static void Sync();
    // Changes a voice under the mixer's lock.
    static void Start(AudioVoice& voice);
    static void Halt(AudioVoice& voice);
    static bool IsPlaying(const AudioVoice& voice);
    static long long Position(const AudioVoice& voice);

    // Mixes `frames` stereo frames of every playing voice into `out` (overwritten), advancing them.
    static void Mix(float* out, int frames);

    static bool DeviceOpen();
    static void CloseDevice();
};

} // namespace bm
