/*
 * Exercises the small platform-facing components inside a booted game: the avatar choice, the
 * achievement service, the rating hint, the licence terms and the storage permission. Most tests
 * add a component to a new object, call it or step a frame, then compare its fields with what
 * Prefs holds. Preferences carry state between components, so a value that a component reads when
 * it is created has to be stored before AddComponent. Two tests also load another scene to show
 * which objects outlive it.
 */
#include "engine/core/GameObject.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/InputService.h"
#include "game/platform/AndroidPController.h"
#include "game/platform/AppRateHinter.h"
#include "game/platform/AvatarSelection.h"
#include "game/platform/EulaButton.h"
#include "game/platform/HideIfEulaChecked.h"
#include "game/platform/OrientationTracker.h"
#include "game/platform/SteamIntegration.h"
#include "game/scenes/MonoSingletonFactory.h"
#include "game/state/Player.h"
#include "game/state/SaveDataManager.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

using Achivement = SteamIntegration::Achivement;

TEST(PlatformSingletonsTest, AvatarSelectionAndOrientationTrackerAreMadeInTheirSlots) {
    for (const auto& slot : MonoSingletonFactory::Slots) {
        std::string name = slot.name;
        if (name == "AvatarSelection" || name == "OrientationTracker") {
            EXPECT_NE(slot.create, nullptr) << name;
        }
    }
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    ASSERT_NE(AvatarSelection::Instance(), nullptr);
    ASSERT_NE(OrientationTracker::Instance(), nullptr);
    // Listed in the order in which the game is expected to create them. The loop below relies on
    // instance ids growing with each new object, so moving a singleton to another slot means
    // moving its entry here too.
    const GameObject* made[] = {TranslationStore::Instance()->gameObject(), Player::Instance()->gameObject(),
                                InputService::Instance()->gameObject(),     AvatarSelection::Instance()->gameObject(),
                                SaveDataManager::Instance()->gameObject(),  OrientationTracker::Instance()->gameObject()};
    for (size_t i = 1; i < std::size(made); ++i) EXPECT_LT(made[i - 1]->GetInstanceID(), made[i]->GetInstanceID()) << i;
    EXPECT_EQ(AvatarSelection::Instance()->gameObject()->name, "AvatarSelection");
    EXPECT_EQ(OrientationTracker::Instance()->gameObject()->name, "OrientationTracker");

    AvatarSelection* avatar = AvatarSelection::Instance();
    OrientationTracker* tracker = OrientationTracker::Instance();
    ASSERT_TRUE(game.LoadScene("inputtest"));
    game.Step();
    // The same pointers after a scene load and a frame mean that the singletons were kept, not
    // destroyed and made again.
    EXPECT_EQ(AvatarSelection::Instance(), avatar);
    EXPECT_EQ(OrientationTracker::Instance(), tracker);
}

TEST(AvatarSelectionTest, ReadsThePreferenceAndStoresEveryChoice) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    EXPECT_EQ(AvatarSelection::Instance()->CurrentAvatar, AvatarSelection::Avatar::Brushmonger); // no preference yet

    // Stored before the component is added, because the preference is read on creation; the
    // singleton made at boot has already taken its default.
    Prefs::SetInt("CurrentAvatar", 2);
    auto* fresh = GameObject::Create("Avatar")->AddComponent<AvatarSelection>();
    EXPECT_EQ(fresh->CurrentAvatar, AvatarSelection::Avatar::Vorlan);

    std::vector<AvatarSelection::Avatar> heard;
    fresh->onAvatarChanged.Add([&](AvatarSelection::Avatar a) { heard.push_back(a); });
    fresh->SetAvatar(AvatarSelection::Avatar::Zazevu);
    // Choosing the current avatar again is not filtered out: the listener hears Zazevu twice, as
    // the list below expects.
    fresh->SetAvatar(AvatarSelection::Avatar::Zazevu);
    EXPECT_EQ(fresh->CurrentAvatar, AvatarSelection::Avatar::Zazevu);
    EXPECT_EQ(Prefs::GetInt("CurrentAvatar"), 1);
    EXPECT_EQ(heard, (std::vector<AvatarSelection::Avatar>{AvatarSelection::Avatar::Zazevu, AvatarSelection::Avatar::Zazevu}));
    // Reloading replaces the values in memory with those on disk, so the next check passes only if
    // SetAvatar also saved.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("CurrentAvatar"), 1); // written to the file
}

TEST(SteamIntegrationTest, OperationsAnswerAsAnEmptyServiceAndAreRecorded) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    SteamIntegration* steam = SteamIntegration::OfPlayer();
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->gameObject(), Player::Instance()->gameObject());

    EXPECT_TRUE(steam->SetUserAchievement(Achivement::CompleteAct1));
    EXPECT_TRUE(steam->SetUserAchievement(Achivement::PaintingTrashed));
    // Starts at the opposite of the expected answer, as sold does with 7 below, so the checks
    // prove that the call wrote to its output argument.
    bool achieved = true;
    EXPECT_TRUE(steam->GetUserAchievement(Achivement::CompleteAct1, achieved));
    // CompleteAct1 was set just above, yet it reads back as not achieved: setting one is recorded
    // for Reported but does not change what the service answers.
    EXPECT_FALSE(achieved);
    int32_t sold = 7;
    EXPECT_TRUE(steam->PaintingsSold(sold));
    EXPECT_EQ(sold, 0);
    EXPECT_TRUE(steam->IncrementPaintingsSold());
    EXPECT_TRUE(steam->IncrementPaintingsSold());
    EXPECT_TRUE(steam->IncrementSoundClicks());
    EXPECT_TRUE(steam->IncrementRejections());
    EXPECT_EQ(steam->Reported(), (std::vector<Achivement>{Achivement::CompleteAct1, Achivement::PaintingTrashed}));
    EXPECT_TRUE(steam->WasReported(Achivement::PaintingTrashed));
    EXPECT_FALSE(steam->WasReported(Achivement::Sold10Paintings));
    // Increments are summed under the statistic's name, so two sales give P_SOLD 2. They do not
    // feed PaintingsSold, which answered 0.
    EXPECT_EQ(steam->StatisticIncrements(),
              (std::map<std::string, int32_t>{{"P_SOLD", 2}, {"SOUND_CLICKS", 1}, {"BID_REJECTIONS", 1}}));
}

TEST(SteamIntegrationTest, EveryAchievementHasItsIdentifier) {
    struct Id {
        Achivement a;
        const char* text;
    };
    const Id ids[] = {{Achivement::None, ""},
                      {Achivement::CompleteAct1, "Act_1_Win"},
                      {Achivement::CompleteAct3_4, "Act_3_4_Win"},
                      {Achivement::DiscoverAllEndings, "All_Ending_Scenes_Shown"},
                      {Achivement::BManRejected, "Reject_Rezaziradid_Bid"},
                      {Achivement::ZeroOriginality, "0_Originality_Painting"},
                      {Achivement::TimeSpent15Min, "Time_Spent_15_Minutes"},
                      {Achivement::Sold100Paintings, "Sold_100"},
                      {Achivement::Click500SoundObjects, "Click_SoundObjects_500"},
                      {Achivement::Earn9000OnPainting, "Painting_Sold_For_Over_9000"},
                      {Achivement::FullColorPainting, "Painting_With_All_Colors"},
                      {Achivement::EmptyPainting, "Place_Empty_Painting"},
                      {static_cast<Achivement>(26), ""},
                      {static_cast<Achivement>(-1), ""}};
    // None and the values just outside the range, -1 and 26, must give an empty string and not
    // read past the names.
    for (const Id& id : ids) EXPECT_EQ(SteamIntegration::AchivementAsString(id.a), id.text) << int(id.a);
    std::vector<std::string> all;
    // Values 1 to 25 are the real achievements. Each must have a name that no earlier one used,
    // since two sharing an identifier could not be told apart by the service. A new achievement
    // means raising this bound and the 26 above.
    for (int v = 1; v <= 25; ++v) {
        std::string s = SteamIntegration::AchivementAsString(static_cast<Achivement>(v));
        EXPECT_FALSE(s.empty()) << v;
        EXPECT_EQ(std::count(all.begin(), all.end(), s), 0) << s;
        all.push_back(s);
    }
}

// Boots a game and adds a hinter whose hints are counted. The game is a member, so it is built
// before SetUp runs and is there for the component to live in.
class AppRateHinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        hinter = GameObject::Create("Rate")->AddComponent<AppRateHinter>();
        hinter->onHint.Add([this](AppRateHinter&) { ++hints; });
    }
    test::TestGame game;
    AppRateHinter* hinter = nullptr;
    int hints = 0;
};

TEST_F(AppRateHinterTest, HintsOnceAtTheFirstThresholdAndRaisesIt) {
    EXPECT_EQ(AppRateHinter::Instance(), hinter);
    struct Step {
        int32_t counter, threshold, pref, hints;
    };
    // Expected state after each call, in order. The stored value is the count before it wraps: the
    // third call stores 3 with the bit, then the counter returns to 0 and the threshold rises from
    // 3 to 5. Five more calls reach 5 and raise it to 7, but hints stays at 1 because the bit is
    // already set.
    const Step steps[] = {
        {1, 3, 1, 0}, {2, 3, 2, 0},
        {0, 5, 3 | AppRateHinter::HintBit, 1}, // the third sale: the hint, the bit set
        {1, 5, 1 | AppRateHinter::HintBit, 1}, {2, 5, 2 | AppRateHinter::HintBit, 1},
        {3, 5, 3 | AppRateHinter::HintBit, 1}, {4, 5, 4 | AppRateHinter::HintBit, 1},
        {0, 7, 5 | AppRateHinter::HintBit, 1}, // the threshold reached again: no second hint
    };
    int n = 0;
    for (const Step& s : steps) {
        hinter->IncrementPaintingsMade();
        ++n;
        EXPECT_EQ(hinter->paintingsMadeCounter, s.counter) << n;
        EXPECT_EQ(hinter->hintThreshold, s.threshold) << n;
        EXPECT_EQ(Prefs::GetInt("AppRate"), s.pref) << n;
        EXPECT_EQ(hints, s.hints) << n;
    }
}

TEST_F(AppRateHinterTest, AHintShownInAnEarlierRunIsNotShownAgain) {
    // The bit marks the hint as shown; 41 is an arbitrary old count that must have no effect.
    Prefs::SetInt("AppRate", 41 | AppRateHinter::HintBit);
    for (int i = 0; i < 3; ++i) hinter->IncrementPaintingsMade();
    EXPECT_EQ(hints, 0);
    EXPECT_EQ(hinter->paintingsMadeCounter, 0);
    // The threshold still rises from 3 to 5 at the third call, although the hint itself is held
    // back.
    EXPECT_EQ(hinter->hintThreshold, 5);
    // The stored counter is this run's, with the bit kept: it is never read back.
    EXPECT_EQ(Prefs::GetInt("AppRate"), 3 | AppRateHinter::HintBit);
    hinter->OpenMarket();
    EXPECT_TRUE(game.log().Contains("Open Market URL"));
}

TEST(LicenceTermsTest, AcceptingHidesTheTermsNowAndFromThenOn) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    GameObject* terms = GameObject::Create("Terms");
    GameObject* banner = GameObject::Create("Banner");
    GameObject* accept = GameObject::Create("Accept");
    auto* button = accept->AddComponent<EulaButton>();
    button->tosObject = terms;
    // Hidden by hand first, so that finding the terms active after the step proves that the button
    // showed them.
    terms->SetActive(false);
    game.Step();
    EXPECT_TRUE(terms->activeSelf()); // not accepted yet: shown
    EXPECT_FALSE(EulaButton::IsAccepted());

    button->Accept();
    EXPECT_FALSE(terms->activeSelf());
    EXPECT_EQ(Prefs::GetInt("EulaAccepted"), 1);

    GameObject* holder = GameObject::Create("Holder");
    // The holder is inactive while the component is added, so its list can be filled before it
    // first runs. Activating the holder then triggers the check, which hides the banner because
    // the terms were accepted above.
    holder->SetActive(false);
    holder->AddComponent<HideIfEulaChecked>()->eulas = {Ref<GameObject>(banner)};
    EXPECT_TRUE(banner->activeSelf());
    holder->SetActive(true);
    EXPECT_FALSE(banner->activeSelf());
}

TEST(StoragePermissionTest, GrantedOnDesktopSoNothingIsAsked) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto* controller = GameObject::Create("Permissions")->AddComponent<AndroidPController>();
    ASSERT_TRUE(controller->m_Instance);
    EXPECT_EQ(controller->m_Instance->gameObject()->name, "Android Permission");
    game.Step();
    // Permission is already granted here, so a whole frame passes without the player being marked
    // as asked or anything being logged about it.
    EXPECT_FALSE(Player::Instance()->HasAskedPermission);
    EXPECT_FALSE(game.log().Contains("Permission"));
    EXPECT_TRUE(controller->enabled());

    // A second controller finds the component that is already there; it survives scene loads.
    PlatformPermissions* permissions = controller->m_Instance.Get();
    ASSERT_TRUE(game.LoadScene("inputtest"));
    game.Step();
    auto* again = GameObject::Create("Permissions")->AddComponent<AndroidPController>();
    // The same pointer shows that the second controller reused the existing component and did not
    // create another.
    EXPECT_EQ(again->m_Instance.Get(), permissions);
}

} // namespace
} // namespace bm
