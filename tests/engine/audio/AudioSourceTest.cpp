// Clips and sources rendered into a buffer through the mixer (no output device), and WAV
// decoding into the mixer's format.

#include "tests/support/EngineFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"

#include <cstring>

namespace bm::test {
namespace {

// A mono 16-bit WAV file at `rate` holding `samples`.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int rate) {
    // WAV numbers are little-endian, so the low byte goes first.
    auto u32 = [](std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [](std::vector<uint8_t>& b, uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
    std::vector<uint8_t> b;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36.
    u32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    // In order: chunk size, PCM, one channel, sample rate, bytes per second (rate * 2), bytes per
    // frame, bits per sample.
    u32(b, 16); u16(b, 1); u16(b, 1); u32(b, static_cast<uint32_t>(rate)); u32(b, static_cast<uint32_t>(rate * 2)); u16(b, 2); u16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    u32(b, data);
    for (int16_t s : samples) u16(b, static_cast<uint16_t>(s));
    return b;
}

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        // The tests pull the audio themselves, so the device is switched off before the base SetUp
        // runs.
        AudioSystem::openDevice = false;
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioSystem::openDevice = true;
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
        auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->volume = volume;
        s->loop = loop;
        return s;
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        // Mix fills the caller's buffer, which needs two floats per frame for left and right.
        AudioSystem::Mix(out.data(), frames);
        return out;
    }
};

// Four frames of a constant 0.5 on both channels.
std::shared_ptr<AudioClip> Flat() { return AudioClip::FromSamples(std::vector<float>(8, 0.5f), "flat"); }

TEST_F(AudioSourceTest, PlaysOnceAtItsVolumeThenStops) {
    AudioSource* s = Source(Flat(), 0.5f, false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    std::vector<float> out = Render(6);
    // Four stereo frames are 8 samples, each 0.5 * 0.5 = 0.25; sample 8 opens the fifth frame,
    // where the clip is over.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.25f) << i;
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndFollowsVolumeChangesEachFrame) {
    AudioSource* s = Source(Flat(), 1.0f, true);
    s->Play();
    std::vector<float> out = Render(10);
    // Sample 18 is the left side of frame 9, and 9 = 2 * 4 + 1, so the four-frame clip has wrapped
    // round twice.
    EXPECT_FLOAT_EQ(out[18], 0.5f) << "frame 9 is the clip's second pass";
    EXPECT_TRUE(s->isPlaying());
    s->volume = 0.0f;
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f) << "volume changes reach the mixer at the end of the frame";
    // Ends a frame, which hands the new volume to the mixer; at volume 0 the source still counts
    // as playing.
    Step();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SourcesAddUpAndDisabledOnesFallSilent) {
    AudioSource* a = Source(Flat(), 1.0f, true);
    AudioSource* b = Source(Flat(), 0.5f, true);
    a->Play();
    b->Play();
    // 0.5 * 1 + 0.5 * 0.5 = 0.75. Disabling and destroying below act at once, with no Step in
    // between, unlike a volume change.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.75f);
    b->SetEnabled(false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
}

TEST_F(AudioSourceTest, WavFilesAreConvertedToTheMixerFormat) {
    // Full scale for 16 bits is 32768, so 16384 becomes 0.5.
    std::vector<int16_t> pcm(11025, 16384); // half a second of +0.5 at 22050 Hz, mono
    auto clip = AudioClip::FromWAV(Wav(pcm, 22050), "half");
    ASSERT_TRUE(clip.ok()) << clip.message();
    EXPECT_NEAR((*clip)->length(), 0.5f, 0.01f);
    // Indices 1000 and 1001 are left and right of frame 500.
    EXPECT_NEAR((*clip)->samples()[1000], 0.5f, 0.01f);
    EXPECT_NEAR((*clip)->samples()[1001], 0.5f, 0.01f) << "mono becomes both channels";

    // Has the right tag but ends inside the size field.
    std::vector<uint8_t> junk{'R', 'I', 'F', 'F', 0, 0};
    EXPECT_FALSE(AudioClip::FromWAV(junk, "junk").ok());
}

TEST_F(AudioSourceTest, ScenesNameClipsUnderTheSoundsFolder) {
    // 441 samples at 44100 Hz keep their number, which the frame count below checks.
    auto bytes = Wav(std::vector<int16_t>(441, 0), 44100);
    WriteAsset("sounds/Test/Blip.wav", std::string(bytes.begin(), bytes.end()));
    WriteAsset("scenes/s.json", R"({"objects": [{"name": "S", "components": [
        {"type": "AudioSource", "clip": "Test/Blip", "loop": true, "volume": 0.25, "playOnAwake": true}]}]})");
    Scene* scene = World::CreateScene("s");
    ASSERT_TRUE(SceneLoader::LoadSceneFile(assets_.str() + "/scenes/s.json", scene).ok());
    auto* s = FindObjectOfType<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->frames(), 441);
    // playOnAwake has started it during loading, with no Play call or Step here.
    EXPECT_TRUE(s->isPlaying());

    // A clip name that climbs out of the sounds folder fails the scene load.
    WriteAsset("scenes/bad.json", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "../../etc/passwd"}]}]})");
    EXPECT_FALSE(SceneLoader::LoadSceneFile(assets_.str() + "/scenes/bad.json", World::CreateScene("bad")).ok());
    // The cache would outlive the test, so the clip from this test's assets is dropped.
    AudioClip::ClearCache();
}

} // namespace
} // namespace bm::test
