// The mixer rendered into buffers: scheduled starts on the exact frame, groups and their
// exposed parameters in dB, snapshot transitions on the audio clock, pitch, pan, one-shots,
// the limiter, the capture output, and OGG decoding.

#include "tests/support/EngineFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/FileUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace bm::test {
namespace {

// Parents must be listed before their children. Music is second and so gets index 1, which the
// last test relies on. A snapshot names just the groups it moves; the empty main undoes quiet.
const nlohmann::json MixerDescription = nlohmann::json::parse(R"({
    "defaultGroup": "sounds",
    "groups": [{"name": "Master"}, {"name": "music", "parent": "Master"}, {"name": "sounds", "parent": "Master"},
               {"name": "voices", "parent": "sounds", "volume": -6}],
    "parameters": {"MusicVolume": "music", "SoundVolume": "sounds"},
    "snapshots": {"main": {}, "quiet": {"music": -80}, "duck": {"music": -20}}
})");

class AudioMixerTest : public EngineFixture {
protected:
    void SetUp() override {
        AudioSystem::openDevice = false;
        EngineFixture::SetUp();
        ASSERT_TRUE(AudioMixer::Configure(MixerDescription).ok());
    }
    void TearDown() override {
        // The mixer and the two flags are static and would carry over to the next test, so they
        // are put back once the engine fixture is down.
        EngineFixture::TearDown();
        AudioMixer::Reset();
        AudioSystem::openDevice = true;
        AudioSystem::capture = false;
    }
    // Looping by default, so a clip of a few frames gives a steady level however much is rendered.
    // An empty group name means the default group, sounds.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, const std::string& group = "", bool loop = true) {
        auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->outputAudioMixerGroup = group;
        return s;
    }
};

std::shared_ptr<AudioClip> Constant(float value, int frames, int channels = 1) {
    // Samples are interleaved, so the count is frames times channels; with one value throughout,
    // an output sample shows the gain directly.
    return AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(frames * channels), value), "constant", channels);
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS).parent_path() / "tests/engine/audio/fixtures" / name;
}

TEST_F(AudioMixerTest, AScheduledSongStartsOnTheFrameItsIntroEnds) {
    // frame counts that are not multiples of the mixer's block, from a clock that has run a while
    AudioSystem::Render(333);
    auto* intro = Source(Constant(0.25f, 1037), "music", false);
    auto* song = Source(Constant(0.5f, 5000), "music", false);
    // 101 frames ahead of the clock, so the start falls inside a block and not on its edge.
    const double start = AudioSystem::DspTime() + 101.0 / AudioClip::Frequency;
    intro->PlayScheduled(start);
    // The intro has 1037 frames, so the song is due at frame 101 + 1037 = 1138 of the render
    // below.
    song->PlayScheduled(start + intro->clip->length());
    EXPECT_TRUE(song->isPlaying()) << "a scheduled source counts as playing";

    std::vector<float> out = AudioSystem::Render(1400);
    // The output is stereo and interleaved: index frame * 2 is the left sample.
    auto at = [&](int frame) { return out[static_cast<size_t>(frame) * 2]; };
    EXPECT_FLOAT_EQ(at(100), 0.0f);
    EXPECT_FLOAT_EQ(at(101), 0.25f) << "the intro starts on its frame";
    EXPECT_FLOAT_EQ(at(101 + 1036), 0.25f);
    EXPECT_FLOAT_EQ(at(101 + 1037), 0.5f) << "the song follows on the next frame: no gap, no overlap";
    // 1400 frames finish the intro and take in only 1400 - 1138 = 262 of the song's 5000.
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_TRUE(song->isPlaying());
}

TEST_F(AudioMixerTest, GroupsAndParametersScaleInDecibels) {
    struct Case { const char* group; const char* parameter; float db; float gain; };
    // Gain is 10^(dB / 20): -6.0206 gives 0.5 and the -6 of voices 0.5012. At -80 and below it
    // counts as silence, and a child's gain is multiplied by its parent's.
    const Case cases[] = {
        {"music", "MusicVolume", 0.0f, 1.0f},
        {"music", "MusicVolume", -6.0206f, 0.5f},
        {"music", "MusicVolume", -80.0f, 0.0f},
        {"music", "MusicVolume", -200.0f, 0.0f},
        {"voices", "SoundVolume", 0.0f, 0.5012f},    // its own -6 dB under its parent
        {"voices", "SoundVolume", -80.0f, 0.0f},     // a silent parent silences its children
        {"", "SoundVolume", -6.0206f, 0.5f},          // the default group
        {"nonexistent", "SoundVolume", -6.0206f, 0.5f}, // an unknown group falls back to the default
    };
    for (const Case& c : cases) {
        AudioSource* s = Source(Constant(0.5f, 64), c.group);
        s->Play();
        ASSERT_TRUE(AudioMixer::SetFloat(c.parameter, c.db));
        std::vector<float> out = AudioSystem::Render(256);
        EXPECT_NEAR(out[200], 0.5f * c.gain, 1e-4f) << c.group << " " << c.parameter << " " << c.db;
        // The sources loop, so one left alive would add to the next case. The parameters live on
        // in the mixer too and go back to 0 dB.
        Object::DestroyImmediate(s->gameObject());
        AudioMixer::SetFloat("MusicVolume", 0.0f);
        AudioMixer::SetFloat("SoundVolume", 0.0f);
    }
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Audio: no mixer group \"nonexistent\""));
    // Starts at a value other than the expected one, so the check shows that GetFloat wrote it;
    // -500 is stored as the floor, -80.
    float db = 1.0f;
    ASSERT_TRUE(AudioMixer::SetFloat("MusicVolume", -500.0f));
    EXPECT_TRUE(AudioMixer::GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_FALSE(AudioMixer::SetFloat("NoSuchVolume", 0.0f));
    EXPECT_FALSE(AudioMixer::TransitionToSnapshot("nonexistent", 1.0f));
}

TEST_F(AudioMixerTest, ASnapshotFadeRunsOnTheAudioClockAndReachesSilence) {
    AudioSource* music = Source(Constant(0.5f, 100), "music");
    AudioSource* sound = Source(Constant(0.25f, 100), "sounds");
    music->Play();
    sound->Play();
    ASSERT_TRUE(AudioMixer::TransitionToSnapshot("quiet", 0.5f));
    const int fade = AudioClip::Frequency / 2;
    std::vector<float> out = AudioSystem::Render(fade + 1000);
    // Quiet does not touch sounds, so the second source stays at 0.25 and can be subtracted to
    // leave the music alone.
    auto musicAt = [&](int frame) { return out[static_cast<size_t>(frame) * 2] - 0.25f; };
    EXPECT_NEAR(musicAt(0), 0.5f, 1e-4f);
    float last = musicAt(0);
    // Steps of 64 match the interval at which group gains change, so each comparison takes in one
    // gain step.
    for (int f = 64; f < fade; f += 64) {
        EXPECT_LE(musicAt(f), last + 1e-6f) << f;
        last = musicAt(f);
    }
    EXPECT_GT(musicAt(fade / 2), 0.0f) << "still audible half-way";
    // Full level times 0.0001 is -80 dB; the limit is twice that, since this is still one step
    // before the end.
    EXPECT_LT(musicAt(fade - 64), 0.5f * 2e-4f) << "near -80 dB at the end";
    // group gains step every 64 frames: from the first step after the end, silence
    for (int f = fade + 64; f < fade + 1000; ++f) ASSERT_EQ(musicAt(f), 0.0f) << f;

    // back, at once, from the quiet it reached
    ASSERT_TRUE(AudioMixer::TransitionToSnapshot("main", 0.0f));
    // A transition of 0 seconds must show in the very first frame: 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(AudioSystem::Render(64)[0], 0.75f, 1e-4f);
}

TEST_F(AudioMixerTest, PitchAndPanShapeTheVoice) {
    std::vector<float> ramp(400);
    // Frame i holds i / 1000, so an output value tells which clip frame was read: 0.2 at output
    // frame 100 means clip frame 200, as pitch 2 asks.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    struct Case { float pitch; float pan; int audibleFrames; float left100; float right100; };
    // Pan works as a balance: 0.5 halves the left side and leaves the right at full level.
    const Case cases[] = {
        {1.0f, 0.0f, 400, 0.1f, 0.1f},
        {2.0f, 0.0f, 200, 0.2f, 0.2f},   // twice the rate: half the length
        {0.5f, 0.0f, 800, 0.05f, 0.05f},
        {1.0f, -1.0f, 400, 0.1f, 0.0f},  // hard left
        {1.0f, 0.5f, 400, 0.05f, 0.1f},
    };
    for (const Case& c : cases) {
        AudioSource* s = Source(AudioClip::FromSamples(ramp, "ramp", 1), "", false);
        s->pitch = c.pitch;
        s->panStereo = c.pan;
        s->Play();
        std::vector<float> out = AudioSystem::Render(1000);
        EXPECT_NEAR(out[200], c.left100, 1e-5f) << c.pitch << " " << c.pan;
        EXPECT_NEAR(out[201], c.right100, 1e-5f) << c.pitch << " " << c.pan;
        int audible = 0;
        // Starts at 1 because the ramp's own first value is 0. The last frame with sound, plus
        // one, is the audible length, checked with one frame of slack.
        for (int f = 1; f < 1000; ++f)
            if (out[static_cast<size_t>(f) * 2] != 0.0f || out[static_cast<size_t>(f) * 2 + 1] != 0.0f) audible = f + 1;
        EXPECT_NEAR(audible, c.audibleFrames, 1) << c.pitch << " " << c.pan;
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioMixerTest, OneShotsLayerOverTheClipAndStopWithTheSource) {
    AudioSource* s = Source(Constant(0.125f, 50), "", true);
    s->volume = 0.5f;
    s->Play();
    s->PlayOneShot(Constant(0.5f, 100));
    s->PlayOneShot(Constant(0.5f, 300), 0.5f);
    std::vector<float> out = AudioSystem::Render(400);
    // The source's volume also scales its one-shots, and the second has its own 0.5 on top: 0.5 *
    // (0.125 + 0.5 + 0.25) = 0.4375.
    EXPECT_FLOAT_EQ(out[0], 0.5f * (0.125f + 0.5f + 0.25f));
    EXPECT_FLOAT_EQ(out[200 * 2], 0.5f * (0.125f + 0.25f)) << "the first one-shot has ended";
    EXPECT_FLOAT_EQ(out[350 * 2], 0.5f * 0.125f);
    s->loop = false;
    s->Stop();
    s->PlayOneShot(Constant(0.5f, 100));
    EXPECT_TRUE(s->isPlaying()) << "a one-shot alone keeps the source playing";
    // Stop ends the one-shots as well as the clip.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(AudioSystem::Render(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, TheLimiterKeepsABusyMixUnderFullScale) {
    // a quiet mix passes untouched
    AudioSource* quiet = Source(Constant(0.3f, 64));
    quiet->Play();
    EXPECT_FLOAT_EQ(AudioSystem::Render(64)[10], 0.3f);
    // twelve loud sources at once
    std::vector<float> square(882);
    // The sign flips every 100 samples. The twelve sources start on the same frame, so their peaks
    // add up to 10.8, plus the quiet source that still loops.
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 100) % 2 ? -0.9f : 0.9f;
    for (int i = 0; i < 12; ++i) Source(AudioClip::FromSamples(square, "square", 1))->Play();
    std::vector<float> out = AudioSystem::Render(AudioClip::Frequency);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, AudioMixer::LimiterCeiling);
    EXPECT_GT(peak, 0.9f) << "limited, not silenced";
}

TEST_F(AudioMixerTest, CaptureRendersEachFramesTimeOfAudio) {
    // Allowed again, yet DeviceOpen must be false while capture is on.
    AudioSystem::openDevice = true;
    AudioSystem::capture = true;
    AudioSource* s = Source(Constant(0.5f, 10));
    s->Play();
    Step(30, 1.0f / 60.0f);
    std::vector<float> captured = AudioSystem::TakeCapture();
    EXPECT_FALSE(AudioSystem::DeviceOpen());
    // 30 steps of 1/60 s are half a second; the size is halved because each frame has two samples.
    EXPECT_NEAR(static_cast<double>(captured.size()) / 2, AudioClip::Frequency / 2.0, 2.0);
    EXPECT_FLOAT_EQ(captured[100], 0.5f);
    EXPECT_TRUE(AudioSystem::TakeCapture().empty());
}

TEST_F(AudioMixerTest, OggClipsDecodeAndLongOnesWaitUntilAskedFor) {
    auto tone = ReadBinaryFile(Fixture("Tone22k.ogg").string());
    ASSERT_TRUE(tone.ok());
    auto clip = AudioClip::FromOGG(*tone, "tone");
    ASSERT_TRUE(clip.ok()) << clip.message();
    EXPECT_EQ((*clip)->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ((*clip)->channels(), 1);
    EXPECT_NEAR((*clip)->length(), 0.25f, 0.01f) << "22050 Hz resampled to the mixer's rate";
    float peak = 0.0f;
    for (float v : (*clip)->samples()) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.5f, 0.05f);

    auto longBytes = ReadBinaryFile(Fixture("Long9s.ogg").string());
    ASSERT_TRUE(longBytes.ok());
    auto song = AudioClip::FromOGG(*longBytes, "song");
    ASSERT_TRUE(song.ok()) << song.message();
    EXPECT_EQ((*song)->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_NEAR((*song)->length(), 9.0f, 0.01f) << "the length is known before decoding";
    EXPECT_TRUE((*song)->LoadAudioData());
    EXPECT_TRUE((*song)->EnsureLoaded());
    EXPECT_EQ((*song)->loadState(), AudioDataLoadState::Loaded);
    // This fixture is mono, so samples and frames are equal in number.
    EXPECT_EQ(static_cast<int>((*song)->samples().size()), (*song)->frames());

    // unloaded while a voice plays it: the voice falls silent, and it decodes again
    auto* s = Source(*song, "", false);
    s->Play();
    EXPECT_NE(AudioSystem::Render(64)[40], 0.0f);
    EXPECT_TRUE((*song)->UnloadAudioData());
    EXPECT_EQ((*song)->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE((*song)->samples().empty());
    // The source was never stopped, so the mixer has to cope with a clip whose samples are gone.
    std::vector<float> silent = AudioSystem::Render(256);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0.0f; }));
    ASSERT_TRUE((*song)->EnsureLoaded());
    EXPECT_EQ(static_cast<int>((*song)->samples().size()), (*song)->frames());
    EXPECT_FALSE((*clip)->UnloadAudioData()) << "short clips keep their samples";
    EXPECT_EQ((*clip)->loadState(), AudioDataLoadState::Loaded);

    std::vector<uint8_t> junk(200, 'O');
    EXPECT_FALSE(AudioClip::FromOGG(junk, "junk").ok());
    // Unlike the junk, this begins as a real OGG file does, so it is the missing rest that must be
    // noticed.
    std::vector<uint8_t> cut(tone->begin(), tone->begin() + static_cast<long>(tone->size() / 3));
    EXPECT_FALSE(AudioClip::FromOGG(cut, "cut").ok()) << "a cut short file is refused, not half played";
}

TEST_F(AudioMixerTest, BadMixerDescriptionsAreRefusedWhole) {
    const char* bad[] = {
        R"({})",
        R"({"groups": []})",
        R"({"groups": [{"name": "A"}, {"name": "A"}]})",
        R"({"groups": [{"name": "B", "parent": "A"}, {"name": "A"}]})",
        R"({"groups": [{"name": "A"}], "defaultGroup": "B"})",
        R"({"groups": [{"name": "A"}], "parameters": {"V": "B"}})",
        R"({"groups": [{"name": "A"}], "snapshots": {"s": {"A": "loud"}}})",
        R"({"groups": [{"name": "A", "volume": "x"}]})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(AudioMixer::Configure(nlohmann::json::parse(text)).ok()) << text;
        // Some of these have valid groups and fail on a later part, so finding music at its old
        // index shows that nothing is replaced before the whole description has passed.
        EXPECT_EQ(AudioMixer::FindGroup("music"), 1) << "the old mixer stays: " << text;
    }
}

} // namespace
} // namespace bm::test
