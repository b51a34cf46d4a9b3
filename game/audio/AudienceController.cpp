/*
 * Moves the volume of one looping source through four routines, one step per frame. Two flags link
 * them: `starting`, set by a fade-out, stops a running fade-in, and AudienceQuiet, set once
 * silence is reached, keeps the settling after the intro from beginning. Each routine looks the
 * source up again every frame and ends if it is gone.
 */
#include "game/audio/AudienceController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(AudienceController, Behaviour) {
    t.Field("audienceLoopSource", &AudienceController::audienceLoopSource);
    t.Field("audienceEndSource", &AudienceController::audienceEndSource);
    t.Field("MenuIntro", &AudienceController::MenuIntro);
    t.Field("audienceStartVolume", &AudienceController::audienceStartVolume);
    t.Field("audienceMusicVolume", &AudienceController::audienceMusicVolume);
    t.Field("fadeSpeed", &AudienceController::fadeSpeed);
    t.Message("FadeIn", &AudienceController::FadeIn);
    t.Message("FadeOut", &AudienceController::FadeOut);
    t.Message("QuietFadeIn", &AudienceController::QuietFadeIn);
}

void AudienceController::Awake() { instance_ = this; }

void AudienceController::Start() {
    if (AudioSource* s = audienceLoopSource.Get()) {
        // The loop plays silently from the outset, so the fades only have to move its volume.
        s->volume = 0.0f;
        s->loop = true;
        s->Play();
    }
    FadeIn();
    StartRoutine(MusicAdaption());
}

void AudienceController::FadeIn() { StartRoutine(FadeInRoutine()); }
void AudienceController::FadeOut() { StartRoutine(FadeOutRoutine()); }
void AudienceController::QuietFadeIn() { StartRoutine(QuietFadeInRoutine()); }

Routine AudienceController::FadeInRoutine() {
    // A fade-out leaves `starting` true, and the loop below would end at once if it were not
    // cleared first.
    starting = false;
    AudienceQuiet = false;
    for (;;) {
        AudioSource* s = audienceLoopSource.Get();
        if (!s || starting || s->volume >= audienceStartVolume) co_return;
        // Clamped so the last step cannot overshoot: 0 to 0.6 at 0.3 per second takes two seconds.
        s->volume = std::min(audienceStartVolume, s->volume + fadeSpeed * Time::deltaTime);
        co_await NextFrame{};
    }
}

Routine AudienceController::MusicAdaption() {
    // Without an intro clip the wait is zero seconds.
    co_await Seconds{MenuIntro ? MenuIntro->length() : 0.0f};
    // An audience silenced during the wait has nothing left to lower.
    if (AudienceQuiet) co_return;
    Log::Info("AudienceController: Adapting audience after music");
    for (;;) {
        AudioSource* s = audienceLoopSource.Get();
        if (!s || s->volume <= audienceMusicVolume) co_return;
        s->volume = std::max(audienceMusicVolume, s->volume - fadeSpeed * Time::deltaTime);
        co_await NextFrame{};
    }
}

Routine AudienceController::FadeOutRoutine() {
    // The flag is set only after a fade-out has reached zero, so a call on an already silent
    // audience skips the closing sound.
    if (!AudienceQuiet) {
        Log::Info("AudienceController: Telling audience to be quiet");
        if (AudioSource* end = audienceEndSource.Get()) end->Play();
    }
    // Ends a running FadeInRoutine, which would otherwise add back each frame as much as this loop
    // takes away.
    starting = true;
    for (;;) {
        AudioSource* s = audienceLoopSource.Get();
        if (!s) co_return;
        if (s->volume <= 0.0f) break;
        s->volume = std::max(0.0f, s->volume - fadeSpeed * Time::deltaTime);
        co_await NextFrame{};
    }
    if (AudioSource* s = audienceLoopSource.Get()) s->volume = 0.0f;
    AudienceQuiet = true;
}

// Rises only to the lower, settled level; a source that is already louder keeps its volume. The
// quiet flag is dropped at the end, not at the start.
Routine AudienceController::QuietFadeInRoutine() {
    for (;;) {
        AudioSource* s = audienceLoopSource.Get();
        if (!s) co_return;
        if (s->volume >= audienceMusicVolume) break;
        s->volume = std::min(audienceMusicVolume, s->volume + fadeSpeed * Time::deltaTime);
        co_await NextFrame{};
    }
    AudienceQuiet = false;
}

} // namespace bm
