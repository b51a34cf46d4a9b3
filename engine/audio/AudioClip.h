#pragma once
// AudioClip: a decoded sound held in memory as 32-bit float samples, interleaved stereo at
// the mixer's rate (44100 Hz), whatever the format of the file it came from.
//
//   auto clip = AudioClip::LoadWAV("assets/sounds/Brush/Stroke.wav");
//   scene file: { "type": "AudioSource", "clip": "Brush/Stroke", "loop": true }
//                                         (assets/sounds/Brush/Stroke.wav, shared)

#include "engine/core/Status.h"
#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bm {

class AudioClip {
public:
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 2;

    std::string name;

    // Decodes WAV bytes (any layout SDL reads: 8/16/32-bit, float, mono or stereo, any rate).
    static Result<std::shared_ptr<AudioClip>> FromWAV(std::span<const uint8_t> bytes, std::string name);
    static Result<std::shared_ptr<AudioClip>> LoadWAV(const std::string& path);
    // Interleaved stereo samples at Frequency; an odd count loses its last sample.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, std::string name);
    // The clip of that name under <assets>/sounds/ (".wav"), loaded once and shared; null (logged) if missing.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    static void ClearCache();

    int frames() const { return static_cast<int>(samples_.size() / Channels); }
    float length() const { return static_cast<float>(frames()) / Frequency; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& v, WriteContext& ctx);
};

} // namespace bm
