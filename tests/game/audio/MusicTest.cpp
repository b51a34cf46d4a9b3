// Music: an intro followed by its song on the next sample, a newer request cancelling a
// scheduled song, requests waiting for a stop fade, each scene's request, and the volume
// options with their mute step and the boot-time application of the stored volumes.

#include "tests/game/audio/AudioFixture.h"

#include "engine/data/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioOptions.h"
#include "game/audio/MusicControl.h"
#include "game/audio/MusicManager.h"
#include "game/localisation/TranslationStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace bm::test {
namespace {

class MusicTest : public AudioFixture {
protected:
    // Builds a manager with its two child sources in the "music" group. The default fade speed is
    // so high that fades are over almost at once; a test about fading passes a lower one.
    MusicManager* Manager(float fadeSpeed = 1000.0f) {
        GameObject* go = GameObject::Create("Music Manager");
        // Kept inactive until the sources and the speed are set, so the component does not come
        // alive with empty fields.
        go->SetActive(false);
        auto* m = go->AddComponent<MusicManager>();
        AudioSource* song = NewSource("Song", go, "music");
        AudioSource* intro = NewSource("Intro", go, "music");
        song->volume = intro->volume = 0.0f;
        m->MusicSource = song;
        m->IntroSource = intro;
        m->FadeSpeed = fadeSpeed;
        go->SetActive(true);
        return m;
    }
    // The first frame of `buffer` whose left sample is not zero, or -1.
    static long FirstSound(const std::vector<float>& buffer) {
        // The buffer is stereo, so it holds half as many frames as samples.
        for (size_t f = 0; f < buffer.size() / 2; ++f)
            if (buffer[f * 2] != 0.0f) return static_cast<long>(f);
        return -1;
    }
};

TEST_F(MusicTest, AnIntroIsFollowedByItsSongOnTheNextSample) {
    MusicManager* m = Manager();
    // The levels 0.25 and 0.5 tell intro and song apart in the output, and the intro's length
    // fixes the frame where the song must begin.
    m->PlayMusicWithIntro({Constant(0.25f, 3001, "intro")}, Constant(0.5f, 20000, "song"), 1.0f);
    Step(2);
    EXPECT_TRUE(log_.Contains("MusicManager: Made sure no music is playing"));
    // The buffer has to cover the scheduling lead, the 3001 intro frames and at least one frame of
    // the song.
    std::vector<float> out = AudioSystem::Render(12000);
    const long start = FirstSound(out);
    ASSERT_GE(start, 0);
    // Playback is scheduled a fixed lead ahead of the request, so the silence before the first
    // sound must be that lead converted to frames.
    EXPECT_EQ(start, std::lround(MusicManager::ScheduleLeadSeconds * AudioClip::Frequency));
    EXPECT_FLOAT_EQ(LeftAt(out, static_cast<size_t>(start)), 0.25f);
    // An intro of 3001 frames fills start to start + 3000, which leaves start + 3001 as the song's
    // first frame.
    EXPECT_FLOAT_EQ(LeftAt(out, static_cast<size_t>(start + 3000)), 0.25f) << "the intro's last sample";
    EXPECT_FLOAT_EQ(LeftAt(out, static_cast<size_t>(start + 3001)), 0.5f) << "the song's first sample, no gap";
}

TEST_F(MusicTest, ANewRequestDuringAnIntroCancelsTheScheduledSong) {
    MusicManager* m = Manager();
    // Four different levels are used in this test, so a single sample shows which of the two
    // intros or two songs is heard.
    m->PlayMusicWithIntro({Constant(0.25f, 30000, "introA")}, Constant(0.5f, 40000, "songA"), 1.0f);
    Step(2);
    // 4000 frames are far fewer than the intro's 30000, so songA is still waiting for its start
    // when the second request arrives.
    AudioSystem::Render(4000); // the first intro is playing
    m->PlayMusicWithIntro({Constant(0.125f, 2000, "introB")}, Constant(0.75f, 60000, "songB"), 1.0f);
    Step(3);
    ASSERT_TRUE(m->MusicSource->clip);
    EXPECT_EQ(m->MusicSource->clip->name, "songB");
    // Long enough to pass the point where songA would have come in: about 26000 frames of its
    // intro were left, plus the lead.
    std::vector<float> out = AudioSystem::Render(50000);
    for (size_t f = 0; f < out.size() / 2; ++f) ASSERT_NE(LeftAt(out, f), 0.5f) << "the first song was heard at " << f;
    const long start = FirstSound(out);
    ASSERT_GE(start, 0);
    // The first sound is introB at 0.125 and not the rest of introA at 0.25, so the running intro
    // was stopped along with its scheduled song.
    EXPECT_FLOAT_EQ(LeftAt(out, static_cast<size_t>(start)), 0.125f);
    EXPECT_FLOAT_EQ(LeftAt(out, static_cast<size_t>(start + 2000)), 0.75f);
}

TEST_F(MusicTest, ARequestDuringAStopFadeWaitsForItThenStarts) {
    // At 2 per second a volume of 1 needs half a second to fade, which leaves frames in which to
    // observe the waiting request.
    MusicManager* m = Manager(2.0f);
    m->StartMusic(Constant(0.5f, 44100, "old"), 1.0f);
    m->StopMusic();
    // The flag is up as soon as StopMusic returns, before a frame has run; the request that
    // follows depends on seeing it.
    EXPECT_TRUE(m->musicStopping);
    m->PlayMusic(Constant(0.5f, 44100, "new"), 0.8f);
    // Still inside the fade: the request has announced that it waits, but has not started its
    // song.
    Step(20);
    EXPECT_TRUE(log_.Contains("MusicManager: Waiting for music to stop"));
    EXPECT_FALSE(log_.Contains("MusicManager: Started new without intro"));
    Step(25); // a volume of 1 fades at 2 per second
    EXPECT_FALSE(m->musicStopping);
    // Positions in the log prove the order. Checking that both lines exist would also pass if the
    // new song had started before the old one stopped.
    const int stopped = log_.IndexOf("MusicManager: Music stopped");
    const int started = log_.IndexOf("MusicManager: Started new without intro");
    ASSERT_GE(stopped, 0);
    EXPECT_GT(started, stopped);
    EXPECT_TRUE(m->MusicSource->isPlaying());
    // The fade took the source's volume down, so the new request has to bring it up to its own
    // 0.8.
    EXPECT_FLOAT_EQ(m->MusicSource->volume, 0.8f);
}

TEST_F(MusicTest, ASongThatGivesWayFreesItsSamples) {
    // two long songs (decoded only when they play)
    const std::filesystem::path long9s = std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS).parent_path() / "tests/engine/audio/fixtures/Long9s.ogg";
    // The same recording is copied under two names, which gives two clips with load states of
    // their own.
    for (const char* name : {"A", "B"}) {
        std::filesystem::create_directories(assets_.path() / "sounds/Music");
        std::filesystem::copy_file(long9s, assets_.path() / "sounds/Music" / (std::string(name) + ".ogg"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    auto a = AudioClip::Find("Music/A");
    auto b = AudioClip::Find("Music/B");
    ASSERT_TRUE(a && b);
    // Finding a clip does not decode it; the samples are loaded when the manager plays it.
    ASSERT_EQ(a->loadState(), AudioDataLoadState::Unloaded);
    MusicManager* m = Manager();
    m->PlayMusic(a, 1.0f);
    Step(2);
    EXPECT_EQ(a->loadState(), AudioDataLoadState::Loaded);
    m->PlayMusic(b, 1.0f);
    Step(3);
    EXPECT_EQ(m->MusicSource->clip, b);
    EXPECT_EQ(b->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(a->loadState(), AudioDataLoadState::Unloaded);
    // Here the outgoing and the incoming clip are the same object, so freeing the outgoing one
    // without comparing them would take away the samples about to be played.
    m->PlayMusic(b, 1.0f);
    Step(3);
    EXPECT_EQ(b->loadState(), AudioDataLoadState::Loaded) << "the same song again keeps its samples";
    // The cache would otherwise carry these clips over to later tests.
    AudioClip::ClearCache();
}

TEST_F(MusicTest, RequestsWithoutMusicAreRefusedWithAWarning) {
    MusicManager* m = Manager();
    // A null song, an empty list of intros, and an intro whose song is null: none of them may
    // start the music source or crash the manager.
    m->PlayMusic(nullptr, 1.0f);
    m->PlayMusicWithIntro({}, Constant(0.5f, 100), 1.0f);
    m->PlayMusicWithIntro({Constant(0.5f, 100)}, nullptr, 1.0f);
    Step(2);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "MusicManager: Tried to play music but there is no song assigned to the starter"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "MusicManager: Tried to play music with intro but there was no music assigned"));
    EXPECT_FALSE(m->MusicSource->isPlaying());
}

TEST_F(MusicTest, EachSceneAsksForItsSong) {
    // Which clips the scene's control holds, the log line expected for them, and whether the music
    // source ends up playing.
    struct Case { bool song; bool intro; const char* line; bool playing; };
    const Case cases[] = {
        {true, true, "MusicControl: Telling MusicManager to play theme with intro", true},
        {true, false, "MusicControl: Telling MusicManager to play theme", true},
        {false, true, "MusicControl: MusicStarter contains an intro but not a song", false},
        {false, false, "MusicControl: MusicStarter contains no intro or song", false},
    };
    for (const Case& c : cases) {
        // A line left over from an earlier case could otherwise satisfy this one.
        log_.Clear();
        MusicManager* m = Manager();
        GameObject* go = GameObject::Create("Music Control");
        // The clips are assigned while the object is inactive, so the control finds them when it
        // comes alive.
        go->SetActive(false);
        auto* control = go->AddComponent<MusicControl>();
        if (c.song) control->song = Constant(0.5f, 1000, "theme");
        if (c.intro) control->intro = {Constant(0.25f, 100, "lead")};
        go->SetActive(true);
        Step(3);
        EXPECT_TRUE(log_.Contains(c.line)) << c.line;
        EXPECT_EQ(m->MusicSource->isPlaying(), c.playing) << c.line;
        // Both objects go at once rather than at the end of a frame, so the next case's control
        // cannot meet this case's manager.
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(MusicTest, ThePirateLanguagePlaysThePirateMusic) {
    WriteAsset("resources/Translation/en-gb.xml", "<translations><field id=\"a\">A</field></translations>");
    WriteAsset("resources/Translation/pi-to.xml", "<translations><field id=\"a\">Arr</field></translations>");
    // any short clip will do for the pirate resources
    for (const char* name : {"PirateMusic/Loop/A", "PirateMusic/Loop/B", "PirateMusic/AffectPirateIntro-001"}) {
        std::filesystem::path to = assets_.path() / "sounds" / (std::string(name) + ".ogg");
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS) / "sounds/UI/Click/1.ogg", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    WriteAsset("resources/Singleton/TranslationStore.json", R"({"name": "TranslationStore", "components": [
        {"type": "TranslationStore", "translations": [{"primary": true, "key": "en-gb", "name": "English"},
                                                      {"primary": false, "key": "pi-to", "name": "Pirate"}]}]})");
    // The store is built from the asset written above, so that file must exist before this call.
    TranslationStore::Create();
    TranslationStore* store = TranslationStore::Instance();
    ASSERT_NE(store, nullptr);
    // The language has to be active before the control runs, because the control picks its music
    // by it.
    ASSERT_TRUE(store->LoadTranslation("pi-to"));

    MusicManager* m = Manager();
    GameObject* go = GameObject::Create("Music Control");
    // The scene has a song of its own, yet the pirate clips must win. The field is filled before
    // the first frame, which is when the control makes its request.
    go->AddComponent<MusicControl>()->song = Constant(0.5f, 1000, "theme");
    Step(3);
    EXPECT_TRUE(log_.Contains("MusicControl: Telling MusicManager to play pirat with intro"));
    ASSERT_TRUE(m->MusicSource->clip);
    EXPECT_EQ(m->MusicSource->clip->name, "PirateMusic/AffectPirateIntro-001");
    ASSERT_TRUE(m->IntroSource->clip);
    // One of two clips is picked, so either name is accepted.
    EXPECT_TRUE(m->IntroSource->clip->name == "PirateMusic/Loop/A" || m->IntroSource->clip->name == "PirateMusic/Loop/B");
    AudioClip::ClearCache();
}

class AudioOptionsTest : public AudioFixture {
protected:
    // Returns the options on a panel that is still inactive, with both sliders handed back through
    // the reference arguments. The caller activates the panel, and that is the moment the sliders
    // take their stored or default values.
    AudioOptions* Options(Slider*& music, Slider*& sound) {
        GameObject* panel = GameObject::Create("Settings");
        panel->SetActive(false);
        auto* options = panel->AddComponent<AudioOptions>();
        options->music.name = "music";
        options->sounds.name = "sounds";
        // The sliders are found by these child names. The one under "MasterVolume" drives the
        // sounds group, whose parameter and preference are called "SoundVolume".
        for (const char* name : {"MusicVolume", "MasterVolume"}) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(panel->transform(), false);
            GameObject* handle = GameObject::Create("Slider");
            handle->transform()->SetParent(child->transform(), false);
            auto* s = handle->AddComponent<Slider>();
            // The range is in decibels and moves in whole steps; -35 is the lowest step, which
            // stands for mute.
            s->minValue = -35.0f;
            s->maxValue = 0.0f;
            s->wholeNumbers = true;
            (std::string(name) == "MusicVolume" ? music : sound) = s;
        }
        return options;
    }
    static float Parameter(const char* name) {
        // 123 lies outside the sliders' range, so a parameter that was not written cannot pass for
        // a real level.
        float db = 123.0f;
        EXPECT_TRUE(AudioMixer::GetFloat(name, db));
        return db;
    }
};

TEST_F(AudioOptionsTest, SlidersSetTheMixerAndThePreferencesAndTheLowestStepMutes) {
    Slider *music = nullptr, *sound = nullptr;
    AudioOptions* options = Options(music, sound);
    options->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(music->value(), -10.0f) << "the defaults when nothing is stored";
    EXPECT_FLOAT_EQ(sound->value(), 0.0f);

    struct Case { float value; float mixerDb; bool muted; };
    // The step next to the bottom, -34, is still an ordinary level; -35 alone is mapped to -80 and
    // logged as muted.
    const Case cases[] = {{-12.0f, -12.0f, false}, {0.0f, 0.0f, false}, {-34.0f, -34.0f, false}, {-35.0f, -80.0f, true}};
    for (const Case& c : cases) {
        log_.Clear();
        music->SetValue(c.value); // a moved slider is heard and stored at once
        sound->SetValue(c.value);
        EXPECT_FLOAT_EQ(Parameter("MusicVolume"), c.mixerDb) << c.value;
        EXPECT_FLOAT_EQ(Parameter("SoundVolume"), c.mixerDb) << c.value;
        // Mute is stored as -35 and not as the mixer's -80, which is what lets the slider return
        // to its own lowest step later. The fallback of 99 exposes a preference that was never
        // stored.
        EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", 99.0f), c.value) << "the preference keeps the slider's value";
        EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolume", 99.0f), c.value);
        EXPECT_EQ(log_.Contains("AudioOptions: Muted music"), c.muted) << c.value;
        EXPECT_EQ(log_.Contains("AudioOptions: Muted sound"), c.muted) << c.value;
    }
    // muted is silent, through the rendered mix
    AudioSource* s = NewSource("Song", nullptr, "music");
    s->clip = Constant(0.5f, 1000);
    s->Play();
    std::vector<float> out = AudioSystem::Render(500);
    // Taken literally, -80 dB would scale 0.5 to about 0.00005, so comparing with exactly zero
    // proves that the muted group adds nothing at all.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));

    // shown again, the sliders come back from the preferences
    options->gameObject()->SetActive(false);
    // Moved without notification, so the stored -35 stays as it is. Showing the panel again must
    // then replace -3 with the stored value.
    music->SetValueWithoutNotify(-3.0f);
    options->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(music->value(), -35.0f);
}

// No panel or slider exists here: the levels come straight from the preferences, with the same
// mapping of -35 to -80 that the sliders use.
TEST_F(AudioOptionsTest, StoredVolumesApplyWithoutTheOptionsScreen) {
    struct Case { float stored; float mixerDb; };
    const Case cases[] = {{-35.0f, -80.0f}, {-20.0f, -20.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        Prefs::SetFloat("MusicVolume", c.stored);
        Prefs::SetFloat("SoundVolume", c.stored);
        WriteAsset("audio/Mixer.json", R"({"groups": [{"name": "Master"}, {"name": "music", "parent": "Master"},
            {"name": "sounds", "parent": "Master"}], "parameters": {"MusicVolume": "music", "SoundVolume": "sounds"}})");
        AudioOptions::ApplyStoredVolumes();
        EXPECT_FLOAT_EQ(Parameter("MusicVolume"), c.mixerDb) << c.stored;
        EXPECT_FLOAT_EQ(Parameter("SoundVolume"), c.mixerDb) << c.stored;
    }
    // With nothing stored, the defaults are the ones the sliders show on first opening, -10 for
    // music and 0 for sounds.
    Prefs::DeleteAll();
    AudioOptions::ApplyStoredVolumes();
    EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -10.0f);
    EXPECT_FLOAT_EQ(Parameter("SoundVolume"), 0.0f);
}

} // namespace
} // namespace bm::test
