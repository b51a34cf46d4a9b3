// The progression trackers' decisions: the fame criteria at their thresholds, which critic a
// fame update calls, losing once when the money runs out, endless games, the final act's
// euphoric phase on the camera's bloom and saturation and how it ends, and the look-at hold.

#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/WinProgressionTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "game/camera/CameraEffects.h"
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace bm {
namespace {

// The closest floats on the far side of each limit. They tell "at least 0.6" apart from "more than
// 0.6", and "more than 0.9" apart from "at least 0.9", which a rounder number such as 0.59 could
// not do.
const float JustBelow06 = std::nextafter(0.6f, 0.0f);
const float JustAbove09 = std::nextafter(0.9f, 1.0f);

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step();
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        // Losing slows the global time scale to 0.5, which would otherwise carry over into later
        // tests, as would a locked UI.
        Time::timeScale = 1.0f;
        if (UISystem* ui = UISystem::instance()) ui->locked = false;
    }
    // Sets every faction's fame to 0, then `punk` and `mats`.
    void SetFame(float punk, float mats) {
        // Taking away 1 lands on exactly 0 only because fame does not go below zero. The fame
        // added afterwards is then the faction's whole value, which the threshold cases depend on.
        for (Faction f : {Faction::Punk, Faction::Mats, Faction::Minimalist}) player->AddFame(f, -1.0f);
        player->AddFame(Faction::Punk, punk);
        player->AddFame(Faction::Mats, mats);
    }
    template <typename T> T* Make(const std::function<void(T*)>& setup) {
        GameObject* go = GameObject::Create("Manager");
        T* tracker = go->AddComponent<T>();
        // The fields are set before the step, so the tracker starts with its final configuration.
        setup(tracker);
        game.Step();
        return tracker;
    }

    test::TestGame game;
    Player* player = nullptr;
};

TEST_F(TrackerTest, FameCriteriaCallTheCriticsAtTheirThresholds) {
    struct Case {
        const char* what;
        bool useTwoAgents;
        float punk, mats;
        bool first, second; // after the one update
    } cases[] = {
        {"exactly the target", false, 0.6f, 0.0f, true, false},
        {"just below", false, JustBelow06, 0.0f, false, false},
        {"only the second criterion calls the first critic", false, 0.0f, 0.6f, true, false},
        {"both criteria at once call only the first critic", true, 0.6f, 0.6f, true, false},
        {"the second criterion calls the second critic", true, 0.0f, 0.6f, false, true},
        {"two agents, below both", true, JustBelow06, JustBelow06, false, false},
    };
    for (const Case& c : cases) {
        SetFame(c.punk, c.mats); // before the tracker listens: then one update sees both
        auto* tracker = Make<BasicProgressionTracker>([&](BasicProgressionTracker* t) {
            t->faction1 = Faction::Punk;
            t->faction2 = Faction::Mats;
            t->useTwoAgents = c.useTwoAgents;
        });
        // Adding nothing to a faction that no criterion names still sends one fame update, and the
        // tracker judges both criteria in it.
        player->AddFame(Faction::Hipster, 0.0f);
        EXPECT_EQ(tracker->hasWon, c.first) << c.what;
        EXPECT_EQ(tracker->hasWonAdditional, c.second) << c.what;
        EXPECT_EQ(tracker->criticSequence.IsRunning(), c.first || c.second) << c.what;
        if (c.useTwoAgents && c.first) {
            // When both criteria hold, one update calls one critic. The second follows with the
            // next update, even though no fame has changed.
            player->AddFame(Faction::Mats, 0.0f); // the next fame update brings the second critic
            EXPECT_TRUE(tracker->hasWonAdditional) << c.what;
        }
        Object::Destroy(tracker->gameObject());
        // Destroy takes effect with the step, so the old tracker is gone before the next case
        // changes fame.
        game.Step();
    }
}

TEST_F(TrackerTest, EndlessGamesNeverCallACritic) {
    player->IsEndlessMode = true;
    auto* tracker = Make<BasicProgressionTracker>([](BasicProgressionTracker* t) { t->faction1 = Faction::Punk; });
    SetFame(1.0f, 1.0f);
    EXPECT_FALSE(tracker->hasWon);
    // An invalid handle means that no critic sequence was ever started, which says more than that
    // none is running now.
    EXPECT_FALSE(tracker->criticSequence.IsValid());
    player->IsEndlessMode = false;
}

TEST_F(TrackerTest, MoneyAtZeroLosesOnce) {
    PlayerEconomy* economy = player->economy();
    // The scene does not exist, so each attempt to load it leaves a log line with its quoted name
    // and the test stays where it is. The lambda counts those lines.
    auto* tracker = Make<BasicProgressionTracker>([](BasicProgressionTracker* t) { t->loseSceneName = "NoLoseSceneHere"; });
    auto loads = [&] {
        int n = 0;
        for (const LogLine& l : game.log().Lines()) n += l.text.find("\"NoLoseSceneHere\"") != std::string::npos;
        return n;
    };
    economy->SetMoney(1);
    EXPECT_FALSE(tracker->lost);
    economy->SetMoney(0);
    EXPECT_TRUE(tracker->lost);
    EXPECT_EQ(loads(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    // Earning money again does not take the loss back, and falling below zero a second time must
    // not load the scene again.
    economy->SetMoney(50);
    EXPECT_TRUE(tracker->lost);
    economy->SetMoney(-10);
    EXPECT_EQ(loads(), 1);
}

class WinTrackerTest : public TrackerTest {
protected:
    // A main camera whose bloom the player has switched off.
    void MakeCamera() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        bloom = cam->AddComponent<Bloom>();
        bloom->intensity = 0.6f;
        curves = cam->AddComponent<ColorCurves>();
        curves->saturation = 1.0f;
        effects = cam->AddComponent<CameraEffects>();
        // Bloom is switched off through CameraEffects, as a player's setting would do it. The win
        // phase has to override this for a while and then restore both the setting and the
        // intensity of 0.6.
        effects->SetEffectEnabled(bloom, false);
        game.Step();
        ASSERT_FALSE(bloom->isActiveAndEnabled());
    }
    WinProgressionTracker* MakeTracker() {
        return Make<WinProgressionTracker>([](WinProgressionTracker* t) {
            t->faction = Faction::Minimalist;
            // Shortens the phase to one second, which the step times in these tests rely on. The
            // missing win level turns the final load into a log line.
            t->wackynessTime = 1.0f;
            t->winLevelName = "ActWinThatIsNotThere";
        });
    }
    bool WinStarted() { return game.log().Contains("Waiting for player to finish painting"); }

    Bloom* bloom = nullptr;
    ColorCurves* curves = nullptr;
    CameraEffects* effects = nullptr;
};

TEST_F(WinTrackerTest, OnlyFameAboveTheTargetStartsTheEuphoria) {
    auto* tracker = MakeTracker();
    player->AddFame(Faction::Minimalist, 0.9f);
    EXPECT_FALSE(tracker->won);
    // The first addition stops exactly at 0.9 and must not win. This one adds the gap to the next
    // float, and the assertion after it makes sure that the sum did not round back to 0.9.
    player->AddFame(Faction::Minimalist, JustAbove09 - 0.9f);
    ASSERT_GT(player->GetFame(Faction::Minimalist), 0.9f);
    EXPECT_TRUE(tracker->won);
    EXPECT_TRUE(tracker->euphoria.IsRunning());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Wackyness initiated"));
}

TEST_F(WinTrackerTest, EuphoriaDrivesTheBloomAndAFullFameWinsAtItsEnd) {
    MakeCamera();
    player->AddFame(Faction::Minimalist, 1.0f);
    auto* tracker = MakeTracker(); // fame already above the target: the phase starts with the act
    EXPECT_TRUE(tracker->won);
    EXPECT_FLOAT_EQ(tracker->startBloomIntensity, 0.6f);
    EXPECT_TRUE(bloom->isActiveAndEnabled()) << "the phase is seen through the bloom";
    // Half of the one-second phase: bloom should be near (0.6 + 3.0) / 2 = 1.8 and saturation near
    // (1.0 + 0.2) / 2 = 0.6. The tolerances allow for whole frames.
    game.StepSeconds(0.5f);
    // halfway along the straight curve: halfway to the height of the phase
    EXPECT_NEAR(bloom->intensity, (0.6f + 3.0f) / 2, 0.15f);
    EXPECT_NEAR(curves->saturation, (1.0f + 0.2f) / 2, 0.05f);
    // Now 1.1 seconds in, just past the end of the phase. Fame is full, so the win follows without
    // another fame change.
    game.StepSeconds(0.6f);
    EXPECT_TRUE(WinStarted());
    EXPECT_TRUE(game.log().Contains("\"ActWinThatIsNotThere\" does not exist"));
    // Leaves time for the effects to return to their starting values before the bloom is switched
    // off again.
    game.StepSeconds(2.2f);
    EXPECT_FLOAT_EQ(bloom->intensity, 0.6f);
    EXPECT_FALSE(bloom->isActiveAndEnabled()) << "the player's choice is back";
}

TEST_F(WinTrackerTest, EuphoriaBelowFullFameWaitsForTheNextFameChange) {
    auto* tracker = MakeTracker();
    // 0.95 is above the 0.9 that starts the phase but short of full fame, so the end of the phase
    // alone must not win.
    player->AddFame(Faction::Minimalist, 0.95f);
    EXPECT_TRUE(tracker->won);
    game.StepSeconds(1.3f);
    EXPECT_FALSE(tracker->euphoria.IsRunning());
    EXPECT_FALSE(WinStarted());
    player->AddFame(Faction::Punk, 0.01f); // any fame change completes the win
    game.Step();
    EXPECT_TRUE(WinStarted());
}

TEST(LookAtHold, BacksAwayFasterWhenCloserAndTurnsTowardsTheLookPoint) {
    const glm::quat facingAway = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)); // looking along -Z
    struct Case {
        glm::vec3 position;
        // The speed is 3 divided by the distance, so half the distance doubles it from 3 to 6. At
        // 1.4 and beyond the agent is far enough away and stands still.
        float speed;
    } cases[] = {{{0, 0, 1.0f}, 3.0f}, {{0, 0, 0.5f}, 6.0f}, {{0, 0, 1.4f}, 0.0f}, {{0, 0, 3.0f}, 0.0f}};
    for (const Case& c : cases) {
        const auto step = ProgressionTracker::LookAtStep(c.position, glm::quat(1, 0, 0, 0), glm::vec3(0), 0.02f);
        EXPECT_FLOAT_EQ(step.speed, c.speed) << c.position.z;
        EXPECT_NEAR(step.move.z, c.speed * 0.02f, 1e-5f) << "away from the look point";
    }
    // the agent at +Z faces the look point at the origin along -Z; it turns by a share of the angle
    const auto step = ProgressionTracker::LookAtStep({0, 0, 2}, glm::quat(1, 0, 0, 0), glm::vec3(0), 0.02f);
    // The angle left between the agent's rotation and the wanted one. It starts at 180 degrees,
    // and one step of 0.02 s at rate 5 takes off a tenth, 18 degrees, leaving 162.
    const float before = glm::degrees(glm::angle(glm::inverse(facingAway) * glm::quat(1, 0, 0, 0)));
    const float after = glm::degrees(glm::angle(glm::inverse(facingAway) * step.rotation));
    EXPECT_NEAR(before - after, 0.02f * 180.0f * 5.0f, 0.5f);
}

} // namespace
} // namespace bm
