// Mixing cost: one device block (1024 frames) of N looping voices at an off-unity pitch with
// a pan, through the game's mixer groups and the limiter; and decoding a song in the background.
// The block's budget is 23.2 ms of audio; "x realtime" is how many blocks fit into that time.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace bm {
namespace {

void InitAudioEngine() {
    AudioSystem::openDevice = false;
    EngineConfig c;
    c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    c.dataDir = (std::filesystem::temp_directory_path() / "brushmonger-bench").string();
    c.configDir = c.dataDir;
    (void)Engine::Init(c);
    (void)AudioMixer::LoadDefault();
}

void BM_MixVoices(benchmark::State& state) {
    InitAudioEngine();
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    auto clip = AudioClip::FromSamples(tone, "tone", 1);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("Voice")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->pitch = 1.0f + 0.01f * static_cast<float>(i % 7);
        s->panStereo = static_cast<float>(i % 5) * 0.4f - 0.8f;
        s->outputAudioMixerGroup = i % 2 ? "voices" : "music";
        s->Play();
    }
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        AudioSystem::Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["x realtime"] = benchmark::Counter(1024.0 / AudioClip::Frequency, benchmark::Counter::kIsIterationInvariantRate);
    Engine::Shutdown();
    AudioSystem::openDevice = true;
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_DecodeSong(benchmark::State& state) {
    InitAudioEngine();
    for (auto _ : state) {
        AudioClip::ClearCache();
        auto song = AudioClip::Find("Music/Menu");
        benchmark::DoNotOptimize(song->EnsureLoaded());
        state.counters["song seconds"] = song->length();
    }
    AudioClip::ClearCache();
    Engine::Shutdown();
    AudioSystem::openDevice = true;
}
BENCHMARK(BM_DecodeSong)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace bm
