#pragma once
// MusicManager: plays the game's music through a song source and an intro source. A song may
// start with an intro picked at random from a set; the song then starts on the audio clock
// exactly where the intro ends. Before anything new starts, what plays is faded out, and a
// song that gives way to another frees its decoded samples. The last manager created is
// `instance`.
//
//   MusicManager::instance()->PlayMusicWithIntro(intros, song, 1.0f);
//   MusicManager::instance()->StopMusic();   // curtains closing, winning, endless start

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace bm {

class MusicManager : public Behaviour {
public:
    using Clip = std::shared_ptr<AudioClip>;
    using ClipSet = std::vector<Clip>;

    // Audio clock lead of an intro's start, so that the intro and its song are scheduled
    // before the mixer reaches either.
    static constexpr double ScheduleLeadSeconds = 0.05;

    Ref<AudioSource> MusicSource;
    Ref<AudioSource> IntroSource;
    Clip Menu, Punk, Aristocrat, Designer, Minimalism, Modern, Mats, Scrubs, Forgotten, Remembered, Broke, Rich, PirateSong;
    ClipSet MenuIntro, ModernIntro, DesignerIntro, PunkIntro, PirateIntro;
    float MusicVolume = 1.0f;
    float FadeSpeed = 0.5f; // volume units per second
    bool musicStopping = false;
    // Raised when a new song is requested; the running intro sequence cancels its scheduled song.
    Event<> CurrentMusicAborted;
    RoutineHandle MusicWithIntro;

    static MusicManager* instance() { return instance_.Get(); }

    void PlayMusicWithIntro(ClipSet intro, Clip song, float volume);
    void PlayMusic(Clip song, float volume);
    void StopMusic();
    void StartMusic(const Clip& song, float volume);

    void Awake() override;

private:
    Routine PlainPlay(Clip song, float volume);
    Routine IntroSequence(ClipSet intro, Clip song, float volume);
    Routine StopFade();
    Routine FadeDown();

    static inline Ref<MusicManager> instance_;
};

} // namespace bm
