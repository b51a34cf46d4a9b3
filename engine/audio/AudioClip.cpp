#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <SDL.h>

#include <cstring>
#include <map>

namespace bm {

namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

} // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromWAV(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Status::Error(name + ": " + SDL_GetError());
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return Status::Error(name + ": not a readable WAV file (" + SDL_GetError() + ")");

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, Channels, Frequency) < 0) {
        SDL_FreeWAV(buffer);
        return Status::Error(name + ": cannot convert its sample format (" + SDL_GetError() + ")");
    }
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return Status::Error(name + ": conversion failed (" + SDL_GetError() + ")");
    int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(length);

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples_.resize(static_cast<size_t>(converted) / sizeof(float) / Channels * Channels);
    std::memcpy(clip->samples_.data(), work.data(), clip->samples_.size() * sizeof(float));
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadWAV(const std::string& path) {
    auto bytes = ReadBinaryFile(path);
    if (!bytes) return Status::Error(bytes.message());
    return FromWAV(*bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    samples.resize(samples.size() / Channels * Channels);
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    // Clip names come from data files: keep them inside the sounds folder.
    if (!Paths::IsSafeRelative(name)) {
        Log::Error("Sound \"{}\": not a name inside the sounds folder", name);
        return nullptr;
    }
    auto clip = LoadWAV(Paths::Join(Paths::Join(Paths::AssetsPath(), "sounds"), name + ".wav"));
    if (!clip) {
        Log::Error("Sound \"{}\": {}", name, clip.message());
        return nullptr;
    }
    (*clip)->name = name;
    Cache()[name] = *clip;
    return *clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, ReadContext&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected a sound name or null");
    v = AudioClip::Find(j.get<std::string>());
    if (!v) throw FieldError("sound \"" + j.get<std::string>() + "\" is not available");
}

nlohmann::json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v, WriteContext&) {
    return v ? nlohmann::json(v->name) : nlohmann::json();
}

} // namespace bm
