/*
 * Plays a looping background bed and three independent streams of random one-shot clips. Start
 * derives the volume and pause ranges from the settings and then launches one routine per sound,
 * so later changes to size or intensity have no effect on them. The routines fetch their source
 * again after waiting, since it may have been destroyed.
 */
#include "game/audio/AmbienceGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/audio/RandomClip.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(AmbienceGenerator, Behaviour) {
    t.Field("loopSource", &AmbienceGenerator::loopSource);
    t.Field("clipSource1", &AmbienceGenerator::clipSource1);
    t.Field("clipSource2", &AmbienceGenerator::clipSource2);
    t.Field("clipSource3", &AmbienceGenerator::clipSource3);
    t.Field("loop", &AmbienceGenerator::loop);
    t.Field("oneShots", &AmbienceGenerator::oneShots);
    t.Field("intensity", &AmbienceGenerator::intensity);
    t.Field("size", &AmbienceGenerator::size);
    t.Field("effectMaxVolume", &AmbienceGenerator::effectMaxVolume);
    t.Field("loopVolume", &AmbienceGenerator::loopVolume);
    t.Field("loopFadeSpeed", &AmbienceGenerator::loopFadeSpeed);
    t.Message("LoopFadeOut", &AmbienceGenerator::LoopFadeOut);
}

AudioSource* AmbienceGenerator::StreamSource(int n) const {
    switch (n) {
    case 1: return clipSource1.Get();
    case 2: return clipSource2.Get();
    default: return clipSource3.Get();
    }
}

void AmbienceGenerator::Start() {
    // Our sources are flat stereo already: there is no spatial blend to turn off.
    effectMinVolume = effectMaxVolume - effectMaxVolume / 100.0f * static_cast<float>(size);
    // Higher intensity means shorter pauses: 80 gives 20 to 60 seconds.
    minTime = static_cast<float>(100 - intensity);
    maxTime = static_cast<float>(100 - intensity) * 3.0f;
    if (AudioSource* s = loopSource.Get()) {
        s->clip = loop;
        s->panStereo = 0.0f;
    }
    StartRoutine(FadeInBed());
    for (int n = 1; n <= 3; ++n) StartRoutine(OneShotStream(n, effectMinVolume, effectMaxVolume));
}

// Raises the volume from silence by loopFadeSpeed per second, capped at loopVolume. It relies on
// Start having assigned the clip first.
Routine AmbienceGenerator::FadeInBed() {
    AudioSource* s = loopSource.Get();
    if (!s || !s->clip) {
        Log::Info("AmbienceGenerator: loopSource or loopSource.clip is not set");
        co_return;
    }
    s->volume = 0.0f;
    s->loop = true;
    s->Play();
    for (;;) {
        s = loopSource.Get();
        if (!s || s->volume >= loopVolume) co_return;
        s->volume = std::min(loopVolume, s->volume + loopFadeSpeed * Time::deltaTime);
        co_await NextFrame{};
    }
}

void AmbienceGenerator::LoopFadeOut() {
    AudioSource* s = loopSource.Get();
    if (!s || !s->clip) return;
    StartRoutine(FadeOutBed());
}

// Falls by 0.3 per second, so a bed at 0.6 is silent after 2 seconds. The source keeps playing at
// volume zero.
Routine AmbienceGenerator::FadeOutBed() {
    for (;;) {
        AudioSource* s = loopSource.Get();
        if (!s || s->volume <= 0.0f) co_return;
        s->volume = std::max(0.0f, s->volume - 0.3f * Time::deltaTime);
        co_await NextFrame{};
    }
}

Routine AmbienceGenerator::OneShotStream(int n, float minVolume, float maxVolume) {
    // Extra waits keep the streams from starting together. With a range of 20 to 60 seconds,
    // stream 2 first waits 30 to 90 and stream 3 waits 50 to 150.
    if (n == 2) co_await Seconds{Random::Range(minTime, maxTime) * 1.5f};
    if (n == 3) co_await Seconds{Random::Range(minTime, maxTime) * 2.5f};
    for (;;) {
        if (!StreamSource(n) || oneShots.empty()) {
            Log::Info("AmbienceGenerator: Source for clip {} could not be found.", n);
            co_await NextFrame{};
            co_return;
        }
        const float pause = Random::Range(minTime, maxTime);
        Log::Info("AmbienceGenerator: Clip {} playing next clip in {} seconds.", n, pause);
        co_await Seconds{pause};
        AudioSource* s = StreamSource(n);
        // Returns to the check at the top, which logs the lost source and ends the stream.
        if (!s) continue;
        s->volume = Random::Range(minVolume, maxVolume);
        s->pitch = Random::Range(0.9f, 1.1f);
        s->panStereo = Random::Range(-1.0f, 1.0f);
        s->clip = RandomClip(oneShots);
        Log::Info("AmbienceGenerator: Clip {} Playing {} at volume {:.2f}.", n, s->clip ? s->clip->name : std::string(), s->volume);
        s->Play();
        // Waits out the clip's nominal length, so the next pause is added after it instead of
        // overlapping it.
        co_await Seconds{s->clip ? s->clip->length() : 0.0f};
    }
}

} // namespace bm
