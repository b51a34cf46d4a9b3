// Sound effects: the customers' voice rules (busy voice, cutting reactions, silent win
// scenes), footsteps by floor zone, the artist's rare mumbles, the interface's sounds and
// the size sweep's pitch.

#include "tests/game/audio/AudioFixture.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/ui/Slider.h"
#include "game/audio/BrushmongerSoundScript.h"
#include "game/audio/CurtainSoundPlayer.h"
#include "game/audio/CustomerFootstepDelegator.h"
#include "game/audio/CustomerSoundPlayer.h"
#include "game/audio/FootstepSelectorScript.h"
#include "game/audio/PlaySoundOnClick.h"
#include "game/ui/UISoundScript.h"

namespace bm::test {
namespace {

class SoundEffectsTest : public AudioFixture {
protected:
    // Builds a customer with every clip set filled. Each set has its own name prefix, so the name
    // of the playing clip tells which set it was drawn from. No current footsteps are chosen; a
    // test assigns them or lets a floor zone do it.
    CustomerSoundPlayer* Customer(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Customer");
        // Hangs the customer below another object for tests in which the collider belongs to the
        // parent.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* p = go->AddComponent<CustomerSoundPlayer>();
        p->customerVoiceSource = NewSource("Voice", go);
        p->customerFootstepSource = NewSource("Footsteps", go);
        p->customerPositiveReactions = Set(2, "positive");
        p->customerNegativeReactions = Set(2, "negative");
        p->customerBuy = Set(2, "buy");
        p->customerMumble = Set(2, "mumble");
        p->woodFootsteps = Set(1, "wood");
        p->stoneFootsteps = Set(1, "stone");
        p->carpetFootsteps = Set(1, "carpet");
        p->gravelFootsteps = Set(1, "gravel");
        p->quietWoodFootsteps = Set(1, "quietwood");
        p->quietStoneFootsteps = Set(1, "quietstone");
        p->quietCarpetFootsteps = Set(1, "quietcarpet");
        p->quietGravelFootsteps = Set(1, "quietgravel");
        return p;
    }
    // The artist has no quiet footstep sets, so zones that are quiet for customers fall back to
    // the plain set here.
    BrushmongerSoundScript* Artist() {
        GameObject* go = GameObject::Create("Model");
        auto* a = go->AddComponent<BrushmongerSoundScript>();
        a->brushmongerVoiceSource = NewSource("Voice", go);
        a->brushMongerFootstepsSource = NewSource("Footsteps", go);
        a->woodFootsteps = Set(1, "wood");
        a->stoneFootsteps = Set(1, "stone");
        a->carpetFootsteps = Set(1, "carpet");
        a->gravelFootsteps = Set(1, "gravel");
        a->mumbleSounds = Set(1, "artist mumble");
        return a;
    }
    // A source that has not played yet has no clip and gives an empty name.
    static std::string VoiceClip(CustomerSoundPlayer* p) { return p->customerVoiceSource->clip ? p->customerVoiceSource->clip->name : ""; }
    static std::string First(const std::vector<std::shared_ptr<AudioClip>>& set) { return set.empty() ? "" : set[0]->name; }
};

TEST_F(SoundEffectsTest, ABusyVoiceDoesNotMumbleButReactionsCutIn) {
    CustomerSoundPlayer* p = Customer();
    p->PlayMumbleSound();
    // Searching backwards from position 0 can match at the very start only, so this is a test for
    // a prefix.
    ASSERT_EQ(VoiceClip(p).rfind("mumble", 0), 0u);
    ASSERT_TRUE(p->customerVoiceSource->isPlaying());

    // "second mumble0" does not begin with "mumble", so the prefix check below fails if either
    // call replaces the clip that is playing.
    p->customerMumble = Set(1, "second mumble");
    p->PlayMumbleSound();
    p->OnPlayerClick();
    EXPECT_EQ(VoiceClip(p).rfind("mumble", 0), 0u) << "a mumble waits for a free voice";

    // Pointers to member functions let one loop run the three reactions, which share the rule that
    // they replace whatever the voice is saying.
    struct Case { void (CustomerSoundPlayer::*play)(); const char* prefix; };
    const Case cases[] = {{&CustomerSoundPlayer::PlayPositiveSound, "positive"},
                          {&CustomerSoundPlayer::PlayNegativeSound, "negative"},
                          {&CustomerSoundPlayer::PlaycustomerBuySound, "buy"}};
    // Nothing is rendered between the calls, so the previous clip is still playing each time and
    // every reaction meets a busy voice.
    for (const Case& c : cases) {
        (p->*c.play)();
        EXPECT_EQ(VoiceClip(p).rfind(c.prefix, 0), 0u) << c.prefix << " cuts into a busy voice";
        EXPECT_TRUE(p->customerVoiceSource->isPlaying());
    }
    // The voice is freed first; otherwise the silence could be put down to the busy rule instead
    // of the empty set.
    p->customerVoiceSource->Stop();
    p->customerMumble = {};
    p->PlayMumbleSound();
    EXPECT_FALSE(p->customerVoiceSource->isPlaying()) << "an empty set plays nothing";
}

TEST_F(SoundEffectsTest, CustomersSayNothingInTheWinScenesButStillWalk) {
    for (const char* scene : {"ActWin3.1", "ActWin3.2", "ActWin3.3", "ActWin3.4"}) {
        // The rule goes by the name of the active scene, so an empty scene with the right name is
        // enough.
        World::SetActiveScene(World::CreateScene(scene));
        log_.Clear();
        CustomerSoundPlayer* p = Customer();
        // There is no floor zone here to choose the footsteps, so the set is assigned by hand.
        p->currentFootsteps = p->woodFootsteps;
        p->PlayMumbleSound();
        p->PlayPositiveSound();
        EXPECT_FALSE(p->customerVoiceSource->isPlaying()) << scene;
        // The mumble and the reaction log slightly different texts, one with "we" and one without,
        // and both are expected word for word.
        EXPECT_TRUE(log_.Contains("CustomerSoundPlayer: Not playing customer sounds since we are in a win scene")) << scene;
        EXPECT_TRUE(log_.Contains("CustomerSoundPlayer: Not playing customer sounds since are in a win scene")) << scene;
        p->PlayFootstepSound();
        EXPECT_TRUE(p->customerFootstepSource->isPlaying()) << scene;
        // A footstep's pitch is drawn at random, so the test can only hold it to its range of 5
        // percent either way.
        EXPECT_GE(p->customerFootstepSource->pitch, 0.95f);
        EXPECT_LE(p->customerFootstepSource->pitch, 1.05f);
    }
    // The counter-check: without it, a customer who never spoke at all would pass the loop above.
    World::SetActiveScene(World::CreateScene("Act3.1"));
    CustomerSoundPlayer* p = Customer();
    p->PlayPositiveSound();
    EXPECT_TRUE(p->customerVoiceSource->isPlaying()) << "an act scene is not a win scene";
}

TEST_F(SoundEffectsTest, FloorZonesChooseTheFootstepsOfWhoeverEnters) {
    // For one floor tag, the first clip expected in the customer's normal set, in the customer's
    // quiet set and in the artist's set.
    struct Case { const char* tag; const char* customer; const char* quiet; const char* artist; };
    // QuietWood is the odd row: the customer gets the quiet clips even for normal steps, while the
    // artist gets plain wood.
    const Case cases[] = {
        {"Wood", "wood0", "quietwood0", "wood0"},
        {"Stone", "stone0", "quietstone0", "stone0"},
        {"Carpet", "carpet0", "quietcarpet0", "carpet0"},
        {"Gravel", "gravel0", "quietgravel0", "gravel0"},
        {"QuietWood", "quietwood0", "quietwood0", "wood0"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // New objects for every row, so a set left by the row before cannot hide a tag that chose
        // nothing.
        CustomerSoundPlayer* customer = Customer();
        BrushmongerSoundScript* artist = Artist();
        ASSERT_TRUE(FootstepSelectorScript::Select(c.tag, customer, artist));
        EXPECT_EQ(First(customer->currentFootsteps), c.customer) << c.tag;
        EXPECT_EQ(First(customer->currentQuietFootsteps), c.quiet) << c.tag;
        EXPECT_EQ(First(artist->currentFootsteps), c.artist) << c.tag;
        // The wood lines belong to the "Wood" tag alone. QuietWood must not log them, although it
        // also gives the artist the wood set.
        EXPECT_EQ(log_.Contains("Set customer footsteps to wood"), std::string(c.tag) == "Wood") << c.tag;
        EXPECT_EQ(log_.Contains("Set brushmonger footsteps to wood"), std::string(c.tag) == "Wood") << c.tag;
    }
    CustomerSoundPlayer* customer = Customer();
    customer->currentFootsteps = customer->stoneFootsteps;
    // An unknown tag returns false and leaves the current set alone; a missing artist is accepted.
    EXPECT_FALSE(FootstepSelectorScript::Select("Untagged", customer, nullptr));
    EXPECT_EQ(First(customer->currentFootsteps), "stone0");
}

TEST_F(SoundEffectsTest, WalkingIntoAZoneSwitchesTheFootstepsOfItsChildren) {
    GameObject* zone = GameObject::Create("Footstep Zone");
    zone->tag = "Gravel";
    auto* box = zone->AddComponent<BoxCollider>();
    // As a trigger the box reports who enters without blocking them.
    box->isTrigger = true;
    // Centred on the origin, the zone reaches from -2 to 2 in x and z, so a walker at x = 10 is
    // clearly outside.
    box->size = glm::vec3(4.0f, 1.0f, 4.0f);
    zone->AddComponent<FootstepSelectorScript>();

    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    walker->AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
    walker->AddComponent<KinematicBody>();
    // The collider sits on the walker and the sound player on its child, so the zone has to look
    // below the object that entered.
    CustomerSoundPlayer* customer = Customer(walker);
    customer->currentFootsteps = customer->woodFootsteps;
    // Frames spent outside must change nothing; this rules out a zone that acts on everyone as
    // soon as it starts.
    Step(3);
    EXPECT_EQ(First(customer->currentFootsteps), "wood0");
    walker->transform()->SetPosition(glm::vec3(0.0f));
    Step(3);
    EXPECT_EQ(First(customer->currentFootsteps), "gravel0");
    EXPECT_EQ(First(customer->currentQuietFootsteps), "quietgravel0");
}

TEST_F(SoundEffectsTest, TheCustomersModelForwardsItsAnimationEvents) {
    CustomerSoundPlayer* customer = Customer();
    customer->currentFootsteps = customer->carpetFootsteps;
    customer->currentQuietFootsteps = customer->quietCarpetFootsteps;
    GameObject* model = GameObject::Create("Model");
    // The delegator sits on the model below the customer, and after one frame it must have found
    // the sound player on its parent.
    model->transform()->SetParent(customer->transform(), false);
    auto* d = model->AddComponent<CustomerFootstepDelegator>();
    Step();
    ASSERT_EQ(d->soundPlayer.Get(), customer);
    // Animation events arrive as messages by method name with a string argument, so this takes the
    // same route as the walk clip.
    model->SendMessage("OnFootstep", std::any(std::string("left")));
    EXPECT_TRUE(customer->customerFootstepSource->isPlaying()) << "the walk clip's footstep event";
    // Stopped so that the next check sees the quiet step and not the rest of this one.
    customer->customerFootstepSource->Stop();
    d->PlayQuietFootstepSound();
    EXPECT_TRUE(customer->customerFootstepSource->isPlaying());

    // mumbles pass one time in five
    int mumbles = 0;
    // A fixed seed makes the count below repeatable.
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        // A voice still busy from the last round would refuse the mumble and lower the count.
        customer->customerVoiceSource->Stop();
        d->PlayMumbleSound();
        if (customer->customerVoiceSource->isPlaying()) ++mumbles;
    }
    // 1000 tries at one in five give 200 on average with a standard deviation of about 13, so 45
    // is a wide margin.
    EXPECT_NEAR(mumbles, 200, 45);
}

TEST_F(SoundEffectsTest, TheArtistMumblesOnlyWhenTheDrawIsOne) {
    BrushmongerSoundScript* a = Artist();
    Random::InitState(11);
    int mumbles = 0;
    // RandomCheck takes one of 19 values, 0 to 18, so 380 tries give about 20 mumbles; the limits
    // of 5 and 40 below leave room around that.
    for (int i = 0; i < 380; ++i) {
        a->brushmongerVoiceSource->Stop();
        a->PlayMumbleSound();
        ASSERT_GE(a->RandomCheck, 0);
        ASSERT_LE(a->RandomCheck, 18);
        // Ties the sound to the draw in both directions: it plays on a 1 and stays silent on any
        // other value.
        EXPECT_EQ(a->brushmongerVoiceSource->isPlaying(), a->RandomCheck == 1) << i;
        mumbles += a->RandomCheck == 1;
    }
    EXPECT_GT(mumbles, 5);
    EXPECT_LT(mumbles, 40);
    a->currentFootsteps = a->stoneFootsteps;
    a->gameObject()->SendMessage("OnFootstep", std::any(std::string("right")));
    EXPECT_TRUE(a->brushMongerFootstepsSource->isPlaying());
}

TEST_F(SoundEffectsTest, InterfaceSoundsSetVolumeAndPitchAndTheSizeSweepRunsHighToLow) {
    GameObject* root = GameObject::Create("UI");
    auto* ui = root->AddComponent<UISoundScript>();
    ui->uISS = NewSource("Interface", root);
    ui->sizeSource = NewSource("Size", root);
    // The clear sound is left without clips on purpose for the check further down.
    ui->clickSound = Set(2, "click");
    ui->cCSound = Set(2, "colour");
    ui->completeSound = Set(1, "complete");
    ui->sizeSound = Set(1, "size", 0.5f, 44100);
    ui->clickVolume = 0.3f;
    ui->completeVolume = 0.7f;

    // The message to send, the volume and pitch range it must set on the source, and the prefix of
    // the clip it must pick.
    struct Case { const char* message; float volume; float pitchMin; float pitchMax; const char* prefix; };
    // The colour sound's volume is not set above, so 1.0 is its default. The complete sound has
    // equal pitch limits: it is not varied.
    const Case cases[] = {{"PlayClickSound", 0.3f, 0.95f, 1.05f, "click"},
                          {"PlayCCSound", 1.0f, 0.9f, 1.1f, "colour"},
                          {"PlayCompleteSound", 0.7f, 1.0f, 1.0f, "complete"}};
    for (const Case& c : cases) {
        // Stopped before each message, so that isPlaying speaks for this sound and not the one
        // before it.
        ui->uISS->Stop();
        root->SendMessage(c.message);
        EXPECT_FLOAT_EQ(ui->uISS->volume, c.volume) << c.message;
        EXPECT_GE(ui->uISS->pitch, c.pitchMin) << c.message;
        EXPECT_LE(ui->uISS->pitch, c.pitchMax) << c.message;
        ASSERT_TRUE(ui->uISS->clip) << c.message;
        EXPECT_EQ(ui->uISS->clip->name.rfind(c.prefix, 0), 0u) << c.message;
        EXPECT_TRUE(ui->uISS->isPlaying()) << c.message;
    }
    ui->uISS->Stop();
    root->SendMessage("PlayClearSound");
    EXPECT_FALSE(ui->uISS->isPlaying()) << "no clear sound set: nothing plays";

    struct Pitch { float value; float pitch; };
    // The pitch falls in a straight line from 1.5 at the minimum to 0.8 at the maximum. For 11 in
    // the range 1 to 21 the fraction is 10 / 20, giving 1.5 - 0.5 * 0.7 = 1.15. Values outside the
    // range, -5 and 40, are held at the ends.
    const Pitch pitches[] = {{1.0f, 1.5f}, {21.0f, 0.8f}, {11.0f, 1.15f}, {-5.0f, 1.5f}, {40.0f, 0.8f}};
    for (const Pitch& p : pitches) EXPECT_NEAR(UISoundScript::SizePitch(p.value, 1.0f, 21.0f), p.pitch, 1e-5f) << p.value;

    GameObject* handle = GameObject::Create("Size Slider");
    auto* slider = handle->AddComponent<Slider>();
    slider->minValue = 1.0f;
    slider->maxValue = 21.0f;
    slider->SetValue(1.0f);
    ui->PlaySizeSound(slider);
    EXPECT_TRUE(ui->sizeSource->isPlaying());
    EXPECT_FLOAT_EQ(ui->sizeSource->pitch, 1.5f);
    // The source is still playing from the first call, so this call takes the path that adjusts a
    // running sweep.
    slider->SetValue(21.0f);
    ui->PlaySizeSound(slider);
    EXPECT_FLOAT_EQ(ui->sizeSource->pitch, 0.8f) << "a playing sweep only changes its pitch";
}

TEST_F(SoundEffectsTest, ClickableObjectsAndCurtainsPlayTheirClips) {
    GameObject* go = GameObject::Create("Bottle");
    auto* click = go->AddComponent<PlaySoundOnClick>();
    click->clickSource = NewSource("Click", go);
    click->sounds = Set(2, "clink");
    click->randomPitchMin = 0.7f;
    click->randomPitchMax = 0.8f;
    go->SendMessage("OnPlayerClick");
    EXPECT_TRUE(click->clickSource->isPlaying());
    EXPECT_GE(click->clickSource->pitch, 0.7f);
    EXPECT_LE(click->clickSource->pitch, 0.8f);

    GameObject* curtains = GameObject::Create("Curtains");
    auto* c = curtains->AddComponent<CurtainSoundPlayer>();
    c->CurtainAudioSource = NewSource("Source", curtains);
    c->OpenCurtain = Constant(0.5f, 100, "open");
    // Zero frames make a clip that exists but has nothing to play, which is a different case from
    // a missing clip.
    c->CloseCurtain = Constant(0.5f, 0, "silent");
    // Closing comes first, while the source has not played anything, so the silence cannot be
    // confused with an opening sound.
    c->PlayCloseSound();
    EXPECT_FALSE(c->CurtainAudioSource->isPlaying()) << "a clip of no length is not played";
    c->PlayOpenSound();
    EXPECT_TRUE(c->CurtainAudioSource->isPlaying());
    EXPECT_EQ(c->CurtainAudioSource->clip->name, "open");
}

} // namespace
} // namespace bm::test
