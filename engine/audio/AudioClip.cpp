/*
 * Turns WAV and OGG Vorbis data into clips of float samples at 44100 Hz and shares them by name
 * through one cache. Find picks the file, FromWAV or FromOGG builds the clip, and both WAV and raw
 * sample input end in FromSamples. For a long OGG clip the load state drives everything: Decode
 * fills the samples and publishes them by storing Loaded last, so readers must check the state
 * before touching the samples. One mutex per clip orders loading and unloading, while Decode
 * itself takes no lock.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

namespace bm {

namespace {

// Built on first use. The cache holds shared ownership, so a clip found once stays in memory until
// ClearCache, even when nobody else refers to it.
std::map<std::string, std::shared_ptr<AudioClip>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

// The decoder reads straight from `bytes` without copying them, so the vector must outlive the
// handle and stay unchanged. Empty input gives a null handle, as does input too long for the
// library's int length.
VorbisHandle OpenVorbis(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    int error = 0;
    return VorbisHandle(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
}

// Linear resampling of interleaved samples from `rate` to the mixer's rate.
std::vector<float> ResampleTo44100(const std::vector<float>& in, int channels, int rate) {
    const size_t inFrames = in.size() / static_cast<size_t>(channels);
    if (inFrames == 0) return {};
    // The step is the distance in input frames between two output frames. At 22050 Hz it is 0.5,
    // so 100 input frames become 200, and output frame 3 sits at 1.5, halfway between input frames
    // 1 and 2.
    const double step = static_cast<double>(rate) / AudioClip::Frequency;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
    std::vector<float> out(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        double at = static_cast<double>(f) * step;
        size_t i = static_cast<size_t>(at);
        // The last input frame has no successor, so it is blended with itself instead of reading
        // past the end.
        size_t j = std::min(i + 1, inFrames - 1);
        float t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = in[i * channels + c] * (1.0f - t) + in[j * channels + c] * t;
    }
    return out;
}

} // namespace

// The worker runs Decode on this object through a raw pointer, so the members must stay alive
// until it has finished.
AudioClip::~AudioClip() {
    if (worker_.valid()) worker_.wait();
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromWAV(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Status::Error(name + ": " + SDL_GetError());
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream to SDL, which closes it on success and on failure alike.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return Status::Error(name + ": not a readable WAV file (" + SDL_GetError() + ")");

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, Frequency) < 0) {
        SDL_FreeWAV(buffer);
        return Status::Error(name + ": cannot convert its sample format (" + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 16-bit
    // mono at 22050 Hz grows about eightfold as float stereo at 44100 Hz: twice for the sample
    // size, twice for the channels, twice for the rate.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return Status::Error(name + ": conversion failed (" + SDL_GetError() + ")");
    // len_cvt is set by the conversion alone; when none was needed the data already has the target
    // format and its original length counts.
    int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(length);

    std::vector<float> samples(static_cast<size_t>(converted) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return FromSamples(std::move(samples), std::move(name), 2);
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadWAV(const std::string& path) {
    auto bytes = ReadBinaryFile(path);
    if (!bytes) return Status::Error(bytes.message());
    return FromWAV(*bytes, path);
}

// Reads the header to fix the clip's format and length, then either decodes at once or leaves the
// bytes for later. A damaged short clip is therefore reported here, a damaged long one when its
// samples are first requested.
Result<std::shared_ptr<AudioClip>> AudioClip::FromOGG(std::vector<uint8_t> bytes, std::string name) {
    VorbisHandle v = OpenVorbis(bytes);
    if (!v) return Status::Error(name + ": not a readable OGG Vorbis file");
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.channels > 2) return Status::Error(name + ": " + std::to_string(info.channels) + " channels (mono or stereo only)");
    if (info.sample_rate < 8000 || info.sample_rate > 192000) return Status::Error(name + ": unsupported rate " + std::to_string(info.sample_rate));
    const unsigned int length = stb_vorbis_stream_length_in_samples(v.get());
    // Closed before the bytes it reads from are moved into the clip.
    v.reset();

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = info.channels;
    // The length is counted in frames at the mixer's rate: 220500 frames at 22050 Hz are 10
    // seconds and become 441000, which is over the 8-second limit and so deferred. It must be set
    // before length() is called below.
    clip->frames_ = static_cast<int>(static_cast<double>(length) * Frequency / info.sample_rate);
    clip->compressed_ = std::move(bytes);
    // A new clip starts out as Loaded, which suits FromSamples but not a clip that has no samples
    // yet.
    clip->state_.store(AudioDataLoadState::Unloaded);
    clip->deferred_ = clip->length() > DeferAfterSeconds;
    if (!clip->deferred_) {
        clip->Decode();
        if (clip->loadState() != AudioDataLoadState::Loaded) return Status::Error(clip->name + ": the Vorbis stream is damaged");
    }
    return clip;
}

// Runs on the caller's thread or on the worker, and ends in Loaded or Failed. Callers make sure
// that no two decodes of the same clip overlap.
void AudioClip::Decode() {
    VorbisHandle v = OpenVorbis(compressed_);
    if (!v) {
        state_.store(AudioDataLoadState::Failed, std::memory_order_release);
        return;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    std::vector<float> out;
    std::vector<float> block(4096 * static_cast<size_t>(channels_));
    for (;;) {
        // The library takes the block size in floats but returns frames per channel, hence the
        // multiplication by the channel count when appending.
        int got = stb_vorbis_get_samples_float_interleaved(v.get(), channels_, block.data(), static_cast<int>(block.size()));
        if (got <= 0) break;
        out.insert(out.end(), block.begin(), block.begin() + got * channels_);
    }
    if (info.sample_rate != static_cast<unsigned>(Frequency)) out = ResampleTo44100(out, channels_, static_cast<int>(info.sample_rate));
    if (out.empty()) {
        state_.store(AudioDataLoadState::Failed, std::memory_order_release);
        return;
    }
    // The length from the stream's header stays the clip's length (other threads read it).
    out.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
    samples_ = std::move(out);
    // A clip that is not deferred can never be unloaded, so its compressed bytes have no further
    // use.
    if (!deferred_) {
        compressed_.clear();
        compressed_.shrink_to_fit();
    }
    // The release store pairs with the acquire in loadState(): a thread that sees Loaded also sees
    // the finished samples.
    state_.store(AudioDataLoadState::Loaded, std::memory_order_release);
}

// The lock makes the check and the move to Loading one step, so two callers cannot start two
// workers. A clip already loading or loaded just returns true.
bool AudioClip::LoadAudioData() {
    std::lock_guard<std::mutex> g(loadLock_);
    AudioDataLoadState s = loadState();
    if (s == AudioDataLoadState::Unloaded) {
        state_.store(AudioDataLoadState::Loading, std::memory_order_release);
        worker_ = std::async(std::launch::async, [this] { Decode(); });
        return true;
    }
    return s != AudioDataLoadState::Failed;
}

// Covers each state: Loaded returns at once, Unloaded decodes on this thread under the lock,
// Loading waits for the worker, and Failed stays failed without another attempt.
bool AudioClip::EnsureLoaded() {
    if (loadState() == AudioDataLoadState::Loaded) return true;
    {
        std::lock_guard<std::mutex> g(loadLock_);
        if (loadState() == AudioDataLoadState::Unloaded) Decode();
    }
    if (worker_.valid()) worker_.wait();
    return loadState() == AudioDataLoadState::Loaded;
}

bool AudioClip::UnloadAudioData() {
    std::lock_guard<std::mutex> g(loadLock_);
    // A decode in progress has to finish first; otherwise it could write the samples while they
    // are being freed.
    if (worker_.valid()) worker_.wait();
    if (!deferred_ || loadState() != AudioDataLoadState::Loaded) return false;
    // The mixer reads samples only of loaded clips, under its lock.
    AudioSystem::Exclusive([this] {
        // The state changes before the samples go, and swapping with an empty vector gives the
        // memory back, which clear() would not.
        state_.store(AudioDataLoadState::Unloaded, std::memory_order_release);
        std::vector<float>().swap(samples_);
    });
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, std::string name, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels == 1 ? 1 : 2;
    // Integer division rounds down to whole frames: 5 stereo floats become 4.
    samples.resize(samples.size() / static_cast<size_t>(clip->channels_) * static_cast<size_t>(clip->channels_));
    clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(clip->channels_));
    clip->samples_ = std::move(samples);
    return clip;
}

// Looks in the cache first, then on disk, where .ogg wins over .wav. Failures are not cached, so a
// missing sound is looked up and logged again on each request.
std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
    if (auto it = ClipCache().find(name); it != ClipCache().end()) return it->second;
    // Clip names come from data files: keep them inside the sounds folder.
    if (!Paths::IsSafeRelative(name)) {
        Log::Error("Sound \"{}\": not a name inside the sounds folder", name);
        return nullptr;
    }
    const std::string base = Paths::Join(Paths::Join(Paths::AssetsPath(), "sounds"), name);
    Result<std::shared_ptr<AudioClip>> clip = Status::Error("no file " + base + ".ogg or .wav");
    if (FileExists(base + ".ogg")) {
        auto bytes = ReadBinaryFile(base + ".ogg");
        clip = bytes ? FromOGG(std::move(*bytes), base + ".ogg") : Result<std::shared_ptr<AudioClip>>(Status::Error(bytes.message()));
    } else if (FileExists(base + ".wav")) {
        clip = LoadWAV(base + ".wav");
    }
    if (!clip) {
        Log::Error("Sound \"{}\": {}", name, clip.message());
        return nullptr;
    }
    (*clip)->name = name;
    // The key is the requested name, which has also replaced the file path as the clip's own name,
    // so Write produces a name that Read can find again.
    ClipCache()[name] = *clip;
    return *clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    if (!Paths::IsSafeRelative(folder)) return clips;
    std::error_code ec;
    std::filesystem::path dir = Paths::Join(Paths::Join(Paths::AssetsPath(), "sounds"), folder);
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ogg" || ext == ".wav")) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // The same name may exist as both .ogg and .wav; it is listed once and Find chooses between
    // them.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& n : names)
        if (auto clip = Find(folder + "/" + n)) clips.push_back(std::move(clip));
    return clips;
}

// Drops the cache's references only; clips still held elsewhere live on, and the next Find loads a
// separate copy.
void AudioClip::ClearCache() { ClipCache().clear(); }

// Null clears the field, while a name that cannot be loaded is an error rather than a silent null.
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
