// Sound in the running game: the content every scene and template names, the first act's
// music, ambience and floor-dependent footsteps through the captured mix, a busy moment kept
// under full scale, and the stored volumes applied at start-up.

#include "tests/support/EngineFixture.h"
#include "tests/support/TestGame.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "game/audio/AmbienceGenerator.h"
#include "game/audio/BrushmongerSoundScript.h"
#include "game/audio/MusicManager.h"
#include "game/ui/UISoundScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bm::test {
namespace {

namespace fs = std::filesystem;

const fs::path Assets{BRUSHMONGER_SOURCE_ASSETS};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Largest absolute sample, so a negative swing counts like a positive one; an empty buffer gives
// 0.
float Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float v : buffer) peak = std::max(peak, std::abs(v));
    return peak;
}

// Root mean square of the samples, used as a measure of loudness: 0.3 and -0.4 give sqrt((0.09 +
// 0.16) / 2), about 0.354. The sum is kept in double because a capture adds up very many small
// squares, and an empty buffer gives 0 instead of a division by zero.
float Rms(const std::vector<float>& buffer) {
    double sum = 0.0;
    for (float v : buffer) sum += static_cast<double>(v) * v;
    return buffer.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

// Materials in the scenes and templates need the renderer's shaders.
struct SoundRenderer {
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept in `ok`
    // and each test asserts it before going on.
    SoundRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    // Tests declare this object before their TestGame. Locals are destroyed in reverse order, so
    // the game goes first and the renderer is shut down after it.
    ~SoundRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Works from the files on disk instead of a list, so a newly added clip, scene or template is
// checked without touching the test. It goes through the sounds, then the folders and names the
// code asks for, then the scenes, then the templates.
TEST(SoundContent, EveryClipDecodesUnderThePeakLimitAndEverySceneAndTemplateFindsItsClips) {
    SoundRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    TempDir dir;
    // The flag is static and outlives this test, so it is set before the engine starts and put
    // back to true on the last line for tests that follow in the same process.
    AudioSystem::openDevice = false;
    ASSERT_TRUE(InitEngineOnSourceAssets(dir).ok());
    // Decibels to linear amplitude: 10^(-1/20) is about 0.891, so no sample of a clip may go
    // beyond that in either direction.
    const float peakLimit = std::pow(10.0f, -1.0f / 20.0f); // -1 dBFS
    int clips = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Assets / "sounds")) {
        if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") continue;
        // Clips are looked up by their path below the sounds folder without the extension, so
        // sounds/Footsteps/Stone/1.ogg becomes "Footsteps/Stone/1".
        std::string name = fs::relative(entry.path(), Assets / "sounds").replace_extension().string();
        std::shared_ptr<AudioClip> clip = AudioClip::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // The samples are decoded here, before the frame count and the peak are read from them.
        ASSERT_TRUE(clip->EnsureLoaded()) << name;
        EXPECT_GT(clip->frames(), 0) << name;
        EXPECT_LE(Peak(clip->samples()), peakLimit) << name;
        ++clips;
    }
    // Without this, an empty sounds folder would pass, since the loop would check nothing.
    EXPECT_GT(clips, 0);
    // the folders the code loads by name
    for (const char* folder : {"PirateMusic/Loop", "PirateVoices/Positive", "PirateVoices/Negative", "PirateVoices/Bid",
                               "PirateVoices/Mumble"})
        EXPECT_FALSE(AudioClip::LoadAll(folder).empty()) << folder;
    EXPECT_NE(AudioClip::Find("PirateMusic/AffectPirateIntro-001"), nullptr);
    EXPECT_TRUE(AudioMixer::LoadDefault().ok());

    // a scene or template naming a clip that is missing fails to load
    for (const auto& entry : fs::directory_iterator(Assets / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        // stem() drops only the last extension, so "Act1.1.json" gives the scene name "Act1.1".
        Scene* scene = World::CreateScene(entry.path().stem().string());
        auto loaded = SceneLoader::LoadSceneFile(entry.path().string(), scene);
        EXPECT_TRUE(loaded.ok()) << entry.path() << ": " << loaded.message();
        // Resets the world after each file, so that one scene's result does not depend on the
        // scenes loaded before it.
        World::Reset();
    }
    GameObject* holder = GameObject::Create("Templates");
    // Switched off before the first template is instantiated under it: the test asks whether each
    // template can be built, not how it runs.
    holder->SetActive(false);
    for (const auto& entry : fs::recursive_directory_iterator(Assets / "resources")) {
        // Other JSON files live under resources too. Only those whose text has the quoted key
        // "components" are taken as templates, and files of another type are skipped without being
        // read.
        if (entry.path().extension() != ".json" || ReadAll(entry.path()).find("\"components\"") == std::string::npos) continue;
        std::string path = fs::relative(entry.path(), Assets / "resources").replace_extension().string();
        auto templ = Resources::LoadTemplate(path);
        ASSERT_NE(templ, nullptr) << path;
        EXPECT_NE(Instantiate(*templ, holder->transform()), nullptr) << path;
    }
    Engine::Shutdown();
    AudioClip::ClearCache();
    AudioSystem::openDevice = true;
}

TEST(SoundInTheGallery, TheActPlaysItsSongAndStreetAndFootstepsFollowTheFloor) {
    SoundRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    TestGame game({.startScene = "Act1.1", .captureAudio = true});
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.StepSeconds(3.0f);
    EXPECT_TRUE(game.log().Contains("MusicManager: Started Music/Scrubs without intro"));
    MusicManager* music = MusicManager::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->MusicSource->isPlaying());
    auto* ambience = FindObjectOfType<AmbienceGenerator>();
    ASSERT_NE(ambience, nullptr);
    EXPECT_TRUE(ambience->loopSource->isPlaying());
    EXPECT_GE(ambience->minTime, 15.0f);
    EXPECT_LE(ambience->maxTime, 45.0f);

    std::vector<float> captured = AudioSystem::TakeCapture();
    // The capture interleaves two channels, so half its size is the number of frames. Three
    // seconds are expected, give or take a twentieth of a second.
    EXPECT_NEAR(static_cast<double>(captured.size()) / 2.0, 3.0 * AudioClip::Frequency, AudioClip::Frequency * 0.05);
    // One second is Frequency frames of two samples each. Measuring only the last one keeps the
    // start-up out of the loudness check.
    std::vector<float> lastSecond(captured.end() - AudioClip::Frequency * 2, captured.end());
    EXPECT_GT(Rms(lastSecond), 0.005f) << "the song and the street are heard";
    EXPECT_LE(Peak(captured), AudioMixer::LimiterCeiling);

    GameObject* artist = GameObject::FindWithTag("Player");
    ASSERT_NE(artist, nullptr);
    auto* steps = artist->GetComponentInChildren<BrushmongerSoundScript>();
    ASSERT_NE(steps, nullptr);
    ASSERT_FALSE(steps->currentFootsteps.empty());
    EXPECT_EQ(steps->currentFootsteps[0]->name, "Footsteps/Stone/1") << "the studio's concrete floor";
    // Jumps straight to a spot with another floor instead of walking there; the frames stepped
    // next give the footstep script time to notice.
    ASSERT_TRUE(artist->GetComponent<NavMeshAgent>()->Warp(glm::vec3(-3.0f, 0.0f, 0.5f)));
    game.Step(5);
    EXPECT_TRUE(game.log().Contains("Set brushmonger footsteps to wood"));
    ASSERT_FALSE(steps->currentFootsteps.empty());
    EXPECT_EQ(steps->currentFootsteps[0]->name, "Footsteps/Wood/1");
}

TEST(SoundInTheGallery, ABusyMomentStaysUnderFullScale) {
    SoundRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    TestGame game({.startScene = "Act1.1", .captureAudio = true});
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.StepSeconds(1.0f);
    // The result is dropped on purpose: the buffer taken at the end should hold the busy second
    // and not the quiet one before it.
    AudioSystem::TakeCapture();
    // six customers reacting and walking at once, over the song, the street and the interface
    for (int i = 1; i <= 6; ++i) {
        auto* voice = GameObject::Create("Voice")->AddComponent<AudioSource>();
        voice->outputAudioMixerGroup = "voices";
        voice->clip = AudioClip::Find("Voices/Customer/Positive/" + std::to_string(i));
        voice->Play();
        auto* feet = GameObject::Create("Feet")->AddComponent<AudioSource>();
        // 1 + i % 4 stays within clips 1 to 4: for i from 1 to 6 it picks 2, 3, 4, 1, 2, 3.
        feet->PlayOneShot(AudioClip::Find("Footsteps/Stone/" + std::to_string(1 + i % 4)));
    }
    auto* ui = FindObjectOfType<UISoundScript>();
    ASSERT_NE(ui, nullptr);
    ui->PlayCompleteSound();
    ui->gameObject()->SendMessage("PlayClickSound");
    // Raises the street loop to full volume to load the mix further; the reference may be empty,
    // hence the check.
    if (AudioSource* bed = FindObjectOfType<AmbienceGenerator>()->loopSource.Get()) bed->volume = 1.0f;
    game.StepSeconds(1.0f);
    std::vector<float> busy = AudioSystem::TakeCapture();
    // Silence would pass the peak check below, so the mix must first prove loud, at four times the
    // level asked of the ordinary scene.
    EXPECT_GT(Rms(busy), 0.02f);
    EXPECT_LE(Peak(busy), AudioMixer::LimiterCeiling);
}

TEST(SoundInTheGallery, StoredVolumesApplyAtStartUp) {
    // The two values take different paths: -35 for music comes back from the mixer as -80, while
    // -6 for sound comes back unchanged.
    TestGame game({.startScene = "boot", .prefs = R"({"MusicVolume": -35, "SoundVolume": -6})"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    float music = 0.0f, sound = 0.0f;
    ASSERT_TRUE(AudioMixer::GetFloat("MusicVolume", music));
    ASSERT_TRUE(AudioMixer::GetFloat("SoundVolume", sound));
    EXPECT_FLOAT_EQ(music, -80.0f) << "muted music stays muted on the next start";
    EXPECT_FLOAT_EQ(sound, -6.0f);
}

} // namespace
} // namespace bm::test
