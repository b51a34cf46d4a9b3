/*
 * Crossfades between three looping sources by changing their volumes. Each switch raises its
 * loop's flag and starts a routine that, frame by frame, lowers the other two loops and raises its
 * own. When its loop is at full volume and the others are quiet, the routine clears the flag and
 * ends.
 */
#include "game/audio/AmbienceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(AmbienceManager, Behaviour) {
    t.Field("AmbienceLoop1", &AmbienceManager::AmbienceLoop1);
    t.Field("AmbienceLoop2", &AmbienceManager::AmbienceLoop2);
    t.Field("AmbienceLoop3", &AmbienceManager::AmbienceLoop3);
    t.Field("AmbienceLoopVolume", &AmbienceManager::AmbienceLoopVolume);
    t.Field("FadeSpeed", &AmbienceManager::FadeSpeed);
    t.Message("PlayLoop2", &AmbienceManager::PlayLoop2);
    t.Message("PlayLoop3", &AmbienceManager::PlayLoop3);
}

// An n other than 1 or 2 means the third loop, as in Running. The result is tested for null
// wherever it is used.
AudioSource* AmbienceManager::Loop(int n) const {
    switch (n) {
    case 1: return AmbienceLoop1.Get();
    case 2: return AmbienceLoop2.Get();
    default: return AmbienceLoop3.Get();
    }
}

bool& AmbienceManager::Running(int n) { return n == 1 ? Loop1Running : n == 2 ? Loop2Running : Loop3Running; }

void AmbienceManager::Start() {
    for (int n = 1; n <= 3; ++n)
        if (AudioSource* s = Loop(n)) s->volume = 0.0f;
    Loop1Running = true;
    StartRoutine(LoopFade(1));
}

void AmbienceManager::PlayLoop2() {
    Loop2Running = true;
    StartRoutine(LoopFade(2));
}

void AmbienceManager::PlayLoop3() {
    Loop3Running = true;
    StartRoutine(LoopFade(3));
}

Routine AmbienceManager::LoopFade(int n) {
    static constexpr const char* Finished[] = {"", "AmbienceManager: Loop 1 finished fading", "PlayLoop2 finished", "PlayLoop3 finished"};
    static constexpr const char* RunningText[] = {"", "", "Playloop2 running", "Playloop3 running"};
    auto volumeOf = [this](int i) { AudioSource* s = Loop(i); return s ? s->volume : 0.0f; };
    for (;;) {
        // The two other loops, wrapping round within 1 to 3: n = 2 gives a = 3 and b = 1.
        const int a = n % 3 + 1;
        const int b = (n + 1) % 3 + 1;
        // At 0.05 or less a loop counts as quiet and is no longer faded, so its remainder is cut
        // to 0 at the end. A missing source among the others reads as 0 and does not hold up the
        // finish.
        const bool othersQuiet = volumeOf(a) <= 0.05f && volumeOf(b) <= 0.05f;
        if (othersQuiet && (volumeOf(n) >= AmbienceLoopVolume || !Running(n))) {
            if (Running(n)) {
                if (AudioSource* s = Loop(a)) s->volume = 0.0f;
                if (AudioSource* s = Loop(b)) s->volume = 0.0f;
                if (AudioSource* s = Loop(n)) s->volume = AmbienceLoopVolume;
            }
            // A second routine started for the same loop sees the cleared flag and ends too,
            // without touching the volumes.
            Running(n) = false;
            Log::Info("{}", Finished[n]);
            co_return;
        }
        if (Running(n)) {
            // Scaled by frame time, so the speed does not depend on the frame rate: at 0.2, rising
            // from 0 to 1 takes five seconds.
            const float step = FadeSpeed * Time::deltaTime;
            for (int other : {a, b})
                if (AudioSource* s = Loop(other); s && s->volume > 0.05f) s->volume = std::max(0.0f, s->volume - step);
            if (AudioSource* s = Loop(n); s && s->volume < AmbienceLoopVolume) s->volume = std::min(AmbienceLoopVolume, s->volume + step);
            if (n > 1) Log::Info("{}", RunningText[n]);
        }
        co_await NextFrame{};
    }
}

} // namespace bm
