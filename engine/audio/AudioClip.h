#pragma once
// AudioClip: a sound held in memory as 32-bit float samples at the mixer's rate (44100 Hz),
// mono or interleaved stereo, whatever the format of the file it came from (WAV through SDL,
// OGG Vorbis through stb_vorbis).
//
// Short OGG clips are decoded when they are read. Long ones (music: more than
// DeferAfterSeconds) keep only their compressed bytes until they are asked for their
// samples: LoadAudioData() decodes them on a worker thread, loadState() tells when they are
// ready, and Play on a clip that is not loaded yet decodes it at once. UnloadAudioData()
// frees a long clip's samples again (its compressed bytes stay, so it can be decoded anew).
//
//   auto clip = AudioClip::Find("Brush/Stroke");          // assets/sounds/Brush/Stroke.ogg (or .wav)
//   scene file: { "type": "AudioSource", "clip": "Brush/Stroke", "loop": true }
//   auto loops = AudioClip::LoadAll("PirateMusic/Loop");  // every clip of that folder, by name

#include "engine/core/Status.h"
#include "engine/core/FieldCodec.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace bm {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    static constexpr int Frequency = 44100;
    static constexpr float DeferAfterSeconds = 8.0f;

    std::string name;

    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes WAV bytes (any layout SDL reads: 8/16/32-bit, float, mono or stereo, any rate) to stereo.
    static Result<std::shared_ptr<AudioClip>> FromWAV(std::span<const uint8_t> bytes, std::string name);
    static Result<std::shared_ptr<AudioClip>> LoadWAV(const std::string& path);
    // Reads OGG Vorbis bytes (mono or stereo, any rate); long clips are decoded later (see above).
    static Result<std::shared_ptr<AudioClip>> FromOGG(std::vector<uint8_t> bytes, std::string name);
    // Interleaved samples at Frequency with 1 or 2 channels; a partial last frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, std::string name, int channels = 2);
    // The clip of that name under <assets>/sounds/ (".ogg", else ".wav"), loaded once and shared;
    // null (logged) if missing.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    // Every clip directly in <assets>/sounds/<folder>/, sorted by name; empty if none.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder);
    static void ClearCache();

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / Frequency; }

    // Starts decoding a deferred clip on a worker thread; true unless decoding failed before.
    bool LoadAudioData();
    AudioDataLoadState loadState() const { return state_.load(std::memory_order_acquire); }
    // Decodes now if needed (waits for a running worker); true when the samples are ready.
    bool EnsureLoaded();
    // Frees the samples of a long (deferred) clip; voices still on it fall silent. False for
    // clips decoded when read, which keep their samples.
    bool UnloadAudioData();
    // The samples; valid (and never changed again) once loadState() is Loaded.
    const std::vector<float>& samples() const { return samples_; }

private:
    void Decode();

    int channels_ = 2;
    int frames_ = 0;
    std::vector<float> samples_;
    std::vector<uint8_t> compressed_; // kept for deferred clips
    bool deferred_ = false;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Loaded};
    std::mutex loadLock_;
    std::future<void> worker_;
};

template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& v, WriteContext& ctx);
};

} // namespace bm
