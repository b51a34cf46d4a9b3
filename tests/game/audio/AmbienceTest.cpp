// Ambience and audience: the one-shot streams' timing and volume ranges, the bed's fade, the
// three-loop cross-fade, and the audience quieting when the curtains open.

#include "tests/game/audio/AudioFixture.h"

#include "engine/core/Random.h"
#include "game/audio/AmbienceGenerator.h"
#include "game/audio/AmbienceManager.h"
#include "game/audio/AudienceController.h"

namespace bm::test {
namespace {

// Drives the ambience generator, the ambience manager and the audience controller over simulated
// time and reads their sources' volumes and their log lines. The objects are wired while inactive
// and then activated, so the components start with their fields in place. Most checks rest on
// speed times time: at a fade speed of 1, a volume of 0.5 is reached in half a second. Tests that
// need exact times pass the frame length to Step.
class AmbienceTest : public AudioFixture {
protected:
    // Returns the generator still inactive, so a test can change it further, for instance take a
    // source away, before it calls SetActive(true). Without a bed loopSource stays unset.
    AmbienceGenerator* Generator(int intensity, int size, float maxVolume, bool withBed = true) {
        GameObject* go = GameObject::Create("Ambience");
        go->SetActive(false);
        auto* g = go->AddComponent<AmbienceGenerator>();
        g->intensity = intensity;
        g->size = size;
        g->effectMaxVolume = maxVolume;
        if (withBed) g->loopSource = NewSource("Bed", go);
        g->clipSource1 = NewSource("Stream 1", go);
        g->clipSource2 = NewSource("Stream 2", go);
        g->clipSource3 = NewSource("Stream 3", go);
        g->loop = Constant(0.1f, 44100, "bed");
        g->oneShots = Set(3, "shot", 0.5f, 2205); // 50 ms each
        g->loopVolume = 0.5f;
        g->loopFadeSpeed = 1.0f;
        return g;
    }
};

TEST_F(AmbienceTest, IntensityAndSizeSetThePausesAndTheVolumeRange) {
    // The expected values follow from the inputs: minVolume is maxVolume * (1 - size / 100),
    // minTime is 100 - intensity and maxTime is three times minTime. For intensity 85, size 40 and
    // maximum 0.8 this gives 0.48, 15 and 45.
    struct Case { int intensity; int size; float maxVolume; float minVolume; float minTime; float maxTime; };
    const Case cases[] = {
        {1, 1, 1.0f, 0.99f, 99.0f, 297.0f},
        {100, 1, 1.0f, 0.99f, 0.0f, 0.0f},
        {85, 40, 0.8f, 0.48f, 15.0f, 45.0f},
    };
    for (const Case& c : cases) {
        AmbienceGenerator* g = Generator(c.intensity, c.size, c.maxVolume);
        g->gameObject()->SetActive(true);
        Step();
        EXPECT_NEAR(g->effectMinVolume, c.minVolume, 1e-5f) << c.intensity;
        EXPECT_FLOAT_EQ(g->minTime, c.minTime) << c.intensity;
        EXPECT_FLOAT_EQ(g->maxTime, c.maxTime) << c.intensity;
        // Removed at once, so that the next case runs without this generator.
        Object::DestroyImmediate(g->gameObject());
    }
}

TEST_F(AmbienceTest, OneShotsComeAtRandomTimesVolumesPitchesAndPans) {
    Random::InitState(7);
    AmbienceGenerator* g = Generator(85, 40, 0.8f);
    g->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(log_.Contains("AmbienceGenerator: Clip 1 playing next clip in "));
    EXPECT_FALSE(log_.Contains("AmbienceGenerator: Clip 2 playing next clip in ")) << "stream 2 first waits its own while";
    // 45 seconds in all, the longest pause at intensity 85, so the first pause of stream 1 is over
    // whatever was drawn.
    Step(60 * 45, 1.0f / 60.0f);
    EXPECT_TRUE(log_.Contains("AmbienceGenerator: Clip 1 Playing shot")) << "stream 1 plays within its longest pause";
    AudioSource* s = g->clipSource1.Get();
    // The volume range is the one worked out for intensity 85 and size 40 in the test above.
    EXPECT_GE(s->volume, 0.48f);
    EXPECT_LE(s->volume, 0.8f);
    EXPECT_GE(s->pitch, 0.9f);
    EXPECT_LE(s->pitch, 1.1f);
    EXPECT_GE(s->panStereo, -1.0f);
    EXPECT_LE(s->panStereo, 1.0f);
    EXPECT_FLOAT_EQ(g->loopSource->volume, 0.5f) << "the bed faded in to its volume and stayed";
    EXPECT_TRUE(g->loopSource->isPlaying());
    EXPECT_TRUE(g->loopSource->loop);
}

TEST_F(AmbienceTest, AtFullIntensityOneShotsFollowEachOtherWithoutPause) {
    AmbienceGenerator* g = Generator(100, 1, 1.0f);
    g->gameObject()->SetActive(true);
    Step(12, 0.01f); // 120 ms: a 50 ms shot, then the next
    int plays = 0;
    // Contains would not tell one play from two, so the lines are counted.
    for (const LogLine& line : log_.Lines())
        if (line.text.find("AmbienceGenerator: Clip 1 Playing") != std::string::npos) ++plays;
    EXPECT_GE(plays, 2);
    EXPECT_TRUE(log_.Contains("AmbienceGenerator: Clip 1 playing next clip in 0 seconds."));
}

TEST_F(AmbienceTest, MissingSourcesAreReportedAndTheBedFadesOut) {
    // Two things are missing here: the bed, which is reported within the first steps, and the
    // source of stream 2, which is reported only when its turn to play comes.
    AmbienceGenerator* g = Generator(50, 1, 1.0f, false);
    g->clipSource2 = nullptr;
    g->gameObject()->SetActive(true);
    Step(2);
    EXPECT_TRUE(log_.Contains("AmbienceGenerator: loopSource or loopSource.clip is not set"));
    Step(60 * 130, 1.0f / 60.0f);
    EXPECT_TRUE(log_.Contains("AmbienceGenerator: Source for clip 2 could not be found."));

    AmbienceGenerator* withBed = Generator(50, 1, 1.0f);
    withBed->gameObject()->SetActive(true);
    Step(60);
    ASSERT_FLOAT_EQ(withBed->loopSource->volume, 0.5f);
    withBed->LoopFadeOut();
    Step(60, 1.0f / 60.0f);
    // The fade-out has a rate of its own and does not use loopFadeSpeed, which is 1 here: after
    // one second 0.5 - 0.3 = 0.2 is left.
    EXPECT_NEAR(withBed->loopSource->volume, 0.2f, 0.02f) << "0.3 per second";
    Step(60, 1.0f / 60.0f);
    // Another second at that rate would give -0.1, so the volume has to stop at zero.
    EXPECT_FLOAT_EQ(withBed->loopSource->volume, 0.0f);
}

TEST_F(AmbienceTest, TheManagerFadesItsFirstLoopInAndCrossFadesToAnother) {
    GameObject* go = GameObject::Create("Ambience Manager");
    go->SetActive(false);
    auto* m = go->AddComponent<AmbienceManager>();
    m->AmbienceLoop1 = NewSource("Loop 1", go);
    m->AmbienceLoop2 = NewSource("Loop 2", go);
    m->AmbienceLoop3 = NewSource("Loop 3", go);
    m->AmbienceLoopVolume = 0.6f;
    m->FadeSpeed = 1.0f;
    go->SetActive(true);
    Step();
    // One step in, the first loop has only begun to rise and is not yet at its 0.6.
    EXPECT_LT(m->AmbienceLoop1->volume, 0.1f);
    EXPECT_FLOAT_EQ(m->AmbienceLoop2->volume, 0.0f);
    Step(60);
    EXPECT_FLOAT_EQ(m->AmbienceLoop1->volume, 0.6f);
    // The flag stands for the fade and not for the sound: it is false again although the loop
    // stays at full volume.
    EXPECT_FALSE(m->Loop1Running);
    EXPECT_TRUE(log_.Contains("AmbienceManager: Loop 1 finished fading"));

    m->PlayLoop2();
    Step(30);
    // Both checks at the halfway point show that the two fades run side by side and not one after
    // the other.
    EXPECT_GT(m->AmbienceLoop2->volume, 0.3f);
    EXPECT_LT(m->AmbienceLoop1->volume, 0.3f);
    Step(60);
    EXPECT_FLOAT_EQ(m->AmbienceLoop1->volume, 0.0f);
    EXPECT_FLOAT_EQ(m->AmbienceLoop2->volume, 0.6f);
    EXPECT_TRUE(log_.Contains("PlayLoop2 finished"));
}

class AudienceTest : public AudioFixture {
protected:
    AudienceController* Audience(float introSeconds) {
        GameObject* go = GameObject::Create("Audience");
        go->SetActive(false);
        auto* a = go->AddComponent<AudienceController>();
        a->audienceLoopSource = NewSource("Murmur", go);
        a->audienceLoopSource->clip = Constant(0.2f, 44100, "murmur");
        a->audienceEndSource = NewSource("End", go);
        a->audienceEndSource->clip = Constant(0.2f, 4410, "end");
        // A silent clip, as only its length matters: seconds times the sample rate gives the
        // number of samples.
        a->MenuIntro = Constant(0.0f, static_cast<int>(introSeconds * AudioClip::Frequency), "intro");
        a->audienceStartVolume = 0.8f;
        a->audienceMusicVolume = 0.4f;
        a->fadeSpeed = 1.0f;
        go->SetActive(true);
        return a;
    }
};

TEST_F(AudienceTest, TheMurmurRisesThenSettlesUnderTheMusicAfterTheIntro) {
    AudienceController* a = Audience(2.0f);
    // The instance is already set by the activation inside Audience(), before any step.
    EXPECT_EQ(AudienceController::instance(), a);
    Step(60, 1.0f / 60.0f);
    // The rise to 0.8 takes 0.8 seconds, so after one second it is complete while the two-second
    // intro still runs.
    EXPECT_FLOAT_EQ(a->audienceLoopSource->volume, 0.8f);
    EXPECT_TRUE(a->audienceLoopSource->isPlaying());
    Step(90, 1.0f / 60.0f);
    EXPECT_TRUE(log_.Contains("AudienceController: Adapting audience after music"));
    // At 2.5 seconds the intro has been over for half a second, and the fall from 0.8 to 0.4 needs
    // 0.4 of it.
    EXPECT_FLOAT_EQ(a->audienceLoopSource->volume, 0.4f);
}

TEST_F(AudienceTest, AFadeOutDuringTheFadeInStopsItAtOnce) {
    // The test lasts less than two seconds, so with a ten-second intro the settling under the
    // music cannot disturb it.
    AudienceController* a = Audience(10.0f);
    Step(20, 1.0f / 60.0f);
    const float reached = a->audienceLoopSource->volume;
    // Makes sure that the fade-in is really under way: 20 frames bring the volume to about 0.33 of
    // the 0.8 it is heading for.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.8f);
    a->FadeOut();
    EXPECT_TRUE(log_.Contains("AudienceController: Telling audience to be quiet"));
    EXPECT_TRUE(a->audienceEndSource->isPlaying());
    float last = a->audienceLoopSource->volume;
    for (int i = 0; i < 40; ++i) {
        Step(1, 1.0f / 60.0f);
        // Checked on each frame, because a fade-in still running beside the fade-out would show as
        // a rise that the final value could hide.
        ASSERT_LE(a->audienceLoopSource->volume, last) << "frame " << i << ": the fade-in kept raising it";
        last = a->audienceLoopSource->volume;
    }
    EXPECT_FLOAT_EQ(a->audienceLoopSource->volume, 0.0f);
    EXPECT_TRUE(a->AudienceQuiet);

    // the curtains close: back to the quiet level, not the starting one
    a->QuietFadeIn();
    // 40 frames are about 0.67 seconds, enough to reach 0.4 but also to go past it, so the volume
    // must stop at the quiet level.
    Step(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(a->audienceLoopSource->volume, 0.4f);
    EXPECT_FALSE(a->AudienceQuiet);
}

} // namespace
} // namespace bm::test
