/*
 * Turns each play or stop request into a routine, so that fading and waiting spread over frames.
 * PlainPlay and IntroSequence both wait while `musicStopping` is set, fade with FadeDown and then
 * swap clips; StopFade holds that flag for its whole fade. An intro sequence also leaves a
 * listener in `CurrentMusicAborted`, which the next play request raises before it starts its own
 * routine.
 */
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/audio/RandomClip.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(MusicManager, Behaviour) {
    t.Field("MusicSource", &MusicManager::MusicSource);
    t.Field("IntroSource", &MusicManager::IntroSource);
    t.Field("Menu", &MusicManager::Menu);
    t.Field("Punk", &MusicManager::Punk);
    t.Field("Aristocrat", &MusicManager::Aristocrat);
    t.Field("Designer", &MusicManager::Designer);
    t.Field("Minimalism", &MusicManager::Minimalism);
    t.Field("Modern", &MusicManager::Modern);
    t.Field("Mats", &MusicManager::Mats);
    t.Field("Scrubs", &MusicManager::Scrubs);
    t.Field("Forgotten", &MusicManager::Forgotten);
    t.Field("Remembered", &MusicManager::Remembered);
    t.Field("Broke", &MusicManager::Broke);
    t.Field("Rich", &MusicManager::Rich);
    t.Field("PirateSong", &MusicManager::PirateSong);
    t.Field("MenuIntro", &MusicManager::MenuIntro);
    t.Field("ModernIntro", &MusicManager::ModernIntro);
    t.Field("DesignerIntro", &MusicManager::DesignerIntro);
    t.Field("PunkIntro", &MusicManager::PunkIntro);
    t.Field("PirateIntro", &MusicManager::PirateIntro);
    t.Field("MusicVolume", &MusicManager::MusicVolume);
    t.Field("FadeSpeed", &MusicManager::FadeSpeed);
    t.Message("StopMusic", &MusicManager::StopMusic);
}

namespace {

std::string ClipName(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->name : std::string(); }

// A song that gave way to another frees its decoded samples (a song is megabytes).
void ReleaseReplaced(const std::shared_ptr<AudioClip>& old, const std::shared_ptr<AudioClip>& song,
                     const std::shared_ptr<AudioClip>& intro = nullptr) {
    // A clip about to be used again, as song or as intro, keeps its samples. A null `old` means
    // the source held nothing.
    if (old && old != song && old != intro) old->UnloadAudioData();
}

} // namespace

void MusicManager::Awake() { instance_ = this; }

void MusicManager::PlayMusicWithIntro(ClipSet intro, Clip song, float volume) {
    // The listener has to run before it is cleared, since it is what stops the scheduled song. A
    // stopped routine never reaches its own Remove, so Clear drops the listener here; otherwise a
    // later Invoke would still act for the old request.
    CurrentMusicAborted.Invoke();
    CurrentMusicAborted.Clear();
    StopRoutine(MusicWithIntro);
    MusicWithIntro = StartRoutine(IntroSequence(std::move(intro), std::move(song), volume));
}

void MusicManager::PlayMusic(Clip song, float volume) {
    // Cancel a scheduled song first: raised after the start, it would stop the new song.
    CurrentMusicAborted.Invoke();
    StartRoutine(PlainPlay(std::move(song), volume));
}

void MusicManager::StopMusic() { StartRoutine(StopFade()); }

void MusicManager::StartMusic(const Clip& song, float volume) {
    AudioSource* music = MusicSource.Get();
    if (!music) return;
    music->Stop();
    // Done before the clip is replaced, while the old one can still be compared with the new.
    ReleaseReplaced(music->clip, song);
    music->clip = song;
    music->volume = volume;
    music->Play();
}

// Lowers both sources by the same step each frame; the song source alone decides when the fade
// ends. From volume 1 at the default FadeSpeed of 0.5 this takes about 2 seconds, and from volume
// 0 it returns without waiting a frame.
Routine MusicManager::FadeDown() {
    for (;;) {
        AudioSource* music = MusicSource.Get();
        if (!music || music->volume <= 0.0f) co_return;
        const float step = FadeSpeed * Time::deltaTime;
        music->volume = std::max(0.0f, music->volume - step);
        if (AudioSource* intro = IntroSource.Get()) intro->volume = std::max(0.0f, intro->volume - step);
        co_await NextFrame{};
    }
}

// The song is held by value, so the routine keeps it alive across its waits.
Routine MusicManager::PlainPlay(Clip song, float volume) {
    Log::Info("MusicManager: Trying to play {} without intro", ClipName(song));
    if (musicStopping) Log::Info("MusicManager: Waiting for music to stop");
    while (musicStopping) co_await NextFrame{};
    // Tested before the fade, so a request without a song does not fade out what is playing.
    if (!song) {
        Log::Warning("MusicManager: Tried to play music but there is no song assigned to the starter");
        co_return;
    }
    co_await FadeDown();
    StartMusic(song, volume);
    Log::Info("MusicManager: Started {} without intro", song->name);
}

Routine MusicManager::IntroSequence(ClipSet intro, Clip song, float volume) {
    Log::Info("MusicManager: Trying to play {} with intro", ClipName(song));
    if (musicStopping) {
        Log::Info("MusicManager: Waiting for music to stop");
        while (musicStopping) co_await NextFrame{};
    }
    // Null entries go first: a set of nothing but nulls then counts as empty, and RandomClip below
    // cannot return null.
    std::erase(intro, nullptr);
    if (!song || intro.empty()) {
        Log::Warning("MusicManager: Tried to play music with intro but there was no music assigned");
        co_return;
    }
    co_await FadeDown();
    AudioSource* music = MusicSource.Get();
    AudioSource* introSource = IntroSource.Get();
    if (!music || !introSource) co_return;
    music->Stop();
    introSource->Stop();
    Log::Info("MusicManager: Made sure no music is playing");
    Clip introClip = RandomClip(intro);
    // Each old clip is compared with both new ones, because a clip may move from one source to the
    // other and must then stay loaded.
    ReleaseReplaced(music->clip, song, introClip);
    ReleaseReplaced(introSource->clip, song, introClip);
    music->clip = song;
    introSource->clip = introClip;
    music->volume = volume;
    introSource->volume = volume;
    song->LoadAudioData();
    introClip->LoadAudioData();
    auto settled = [](const Clip& c) {
        AudioDataLoadState s = c->loadState();
        // Failed counts as settled too, or a clip that cannot be loaded would keep the routine
        // waiting forever.
        return s == AudioDataLoadState::Loaded || s == AudioDataLoadState::Failed;
    };
    while (!settled(song) || !settled(introClip)) co_await NextFrame{};

    // Fetched again because a source may have been destroyed during the wait.
    music = MusicSource.Get();
    introSource = IntroSource.Get();
    if (!music || !introSource) co_return;
    // The clock is read only after loading has settled, so loading time does not use up the lead.
    const double start = AudioSystem::DspTime() + ScheduleLeadSeconds;
    introSource->PlayScheduled(start);
    // Frames over the sample rate give the intro's length in seconds, divided as doubles to keep
    // the fraction. With the clock at 10 and a 4 second intro, the intro starts at 10.05 and the
    // song at 14.05, whatever the frame rate.
    music->PlayScheduled(start + static_cast<double>(introClip->frames()) / AudioClip::Frequency);
    Ref<AudioSource> scheduled = music;
    // While the intro plays, the song is only scheduled and this listener can still cancel it. It
    // captures a Ref, not a pointer, since the source may be gone when it runs.
    ListenerId cancel = CurrentMusicAborted.Add([scheduled] {
        if (AudioSource* s = scheduled.Get()) s->Stop();
    }, this);
    co_await Seconds{introClip->length()};
    // With the intro's length waited out the listener goes, so that a later request fades the song
    // instead of cutting it off.
    CurrentMusicAborted.Remove(cancel);
}

Routine MusicManager::StopFade() {
    // Set before the first wait and cleared only after the source is stopped, so a play request
    // made during the fade starts after it and is not faded down by it.
    musicStopping = true;
    Log::Info("MusicManager: Stopping music");
    co_await FadeDown();
    if (AudioSource* music = MusicSource.Get()) {
        music->volume = 0.0f;
        music->Stop();
    }
    Log::Info("MusicManager: Music stopped");
    musicStopping = false;
}

} // namespace bm
