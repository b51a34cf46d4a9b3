#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentPlayAnimationState.h"
#include "game/agents/AgentTurnToFaceState.h"
#include "game/agents/AgentTurnToMatchRotation.h"
#include "game/agents/TurnMath.h"
#include "tests/support/TestGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

// A walker on a 10 x 10 floor (and a separate 4 x 4 island at x = 12).
class KitStates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_).ok());
        for (auto [pos, size] : {std::pair{glm::vec3(0, 0, 0), glm::vec3(10, 0, 10)}, std::pair{glm::vec3(12, 0, 0), glm::vec3(4, 0, 4)}}) {
            auto* src = GameObject::Create("Floor")->AddComponent<NavMeshSource>();
            src->transform()->SetPosition(pos);
            src->size = size;
        }
        character = GameObject::Create("Walker");
        agent = character->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        sys = character->AddComponent<AgentActionSystem>();
        Frame();
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }
    // Frames until the system's stack is empty again; the count, or -1 after `limit`.
    int FramesUntilDone(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (sys->objectives.empty()) return i;
        }
        return -1;
    }
    float Heading() const { return glm::degrees(glm::eulerAngles(character->transform()->GetRotation()).y); }

    test::TempDir dir_;
    GameObject* character = nullptr;
    NavMeshAgent* agent = nullptr;
    AgentActionSystem* sys = nullptr;
};

TEST_F(KitStates, MoveToWalksThereAndEndsOnArrival) {
    ASSERT_EQ(sys->stateContext->navAgent.Get(), agent);
    sys->PushObjective(std::make_shared<AgentMoveToState>(glm::vec3(3, 0, 3)));
    int frames = FramesUntilDone(600);
    ASSERT_GT(frames, 60); // it walked (4.2 m at 3.5 m/s)
    EXPECT_LT(glm::distance(character->transform()->GetPosition(), glm::vec3(3, 0, 3)), 0.1f);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(KitStates, MoveToAnUnreachablePointEndsAtTheFirstLateStepWithoutAPath) {
    sys->PushObjective(std::make_shared<AgentMoveToState>(glm::vec3(12, 0, 0)));
    Frame(); // pushed: the destination is requested
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(sys->objectives.empty());
    Frame(); // planned: no path, so the state ends here
    EXPECT_TRUE(sys->objectives.empty());
    EXPECT_FALSE(agent->pathPending());
}

TEST_F(KitStates, LeavingMoveToStopsTheCharacter) {
    auto move = std::make_shared<AgentMoveToState>(glm::vec3(4, 0, 4));
    sys->PushObjective(move);
    Frame(30);
    EXPECT_TRUE(agent->hasPath());
    sys->StopCurrentObjective(true);
    EXPECT_FALSE(agent->hasPath());
    glm::vec3 p = character->transform()->GetPosition();
    Frame(60);
    EXPECT_LT(glm::distance(character->transform()->GetPosition(), p), 1.0f); // brakes, does not walk on
}

TEST_F(KitStates, TurnToFaceTurnsAtAPlusNinetyDegreesPerSecond) {
    // One degree off: 91°/s × 1/60 s covers it in the first frame.
    character->transform()->SetRotation(glm::angleAxis(glm::radians(-1.0f), glm::vec3(0, 1, 0)));
    sys->PushObjective(std::make_shared<AgentTurnToFaceState>(glm::vec3(0, 5, 5))); // height is ignored
    Frame();
    EXPECT_EQ(FramesUntilDone(5), 1);
    EXPECT_NEAR(Heading(), 0.0f, 0.5f);

    // A quarter turn: the first frame turns (90 + 90) / 60 = 3 degrees.
    sys->PushObjective(std::make_shared<AgentTurnToFaceState>(glm::vec3(5, 0, 0)));
    Frame(2);
    EXPECT_NEAR(Heading(), 3.0f, 0.01f);
    int frames = FramesUntilDone(300);
    ASSERT_GT(frames, 0);
    glm::quat goal = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_LE(turn::Angle(character->transform()->GetRotation(), goal), 0.5f);
    // The remaining angle a follows da/dt = -(a + 90): 0.5° is left after ln(180 / 90.5) ≈ 0.69 s.
    EXPECT_NEAR(2 + frames, 41, 2);
}

TEST_F(KitStates, TurnToFaceFollowsATransform) {
    GameObject* easel = GameObject::Create("Easel");
    easel->transform()->SetPosition({-4, 0, 0});
    sys->PushObjective(std::make_shared<AgentTurnToFaceState>(easel->transform()));
    ASSERT_GT(FramesUntilDone(300), 0);
    EXPECT_LT(glm::distance(character->transform()->Forward(), glm::vec3(-1, 0, 0)), 0.02f);
}

TEST_F(KitStates, TurnToMatchRotationKeepsOnlyTheHeadingAndSpeedsUpForLargeTurns) {
    glm::quat tilted = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    auto state = std::make_shared<AgentTurnToMatchRotation>(tilted);
    EXPECT_LT(turn::Angle(state->target, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))), 1e-3f);
    sys->PushObjective(state);
    Frame(2); // a half turn: (180 + 180) / 60 = 6 degrees in the first frame
    EXPECT_NEAR(turn::Angle(character->transform()->GetRotation(), glm::quat(1, 0, 0, 0)), 6.0f, 0.01f);
    int frames = FramesUntilDone(300);
    ASSERT_GT(frames, 0);
    EXPECT_LE(turn::Angle(character->transform()->GetRotation(), state->target), 0.5f);
}

TEST_F(KitStates, PlayAnimationWaitsUntilTheOneShotHasPlayedAndTheBlendOutIsOver) {
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(character->transform(), false);
    for (const char* part : {"Body", "Body/ArmL"}) {
        std::string p = part;
        GameObject* go = GameObject::Create(p.substr(p.rfind('/') + 1));
        go->transform()->SetParent(p == "Body" ? model->transform() : model->transform()->Find("Body"), false);
    }
    model->SetActive(false);
    auto* anim = model->AddComponent<Animator>();
    anim->controller = "Tests/Probe";
    model->SetActive(true);
    Frame();

    sys->PushObjective(std::make_shared<AgentPlayAnimationState>("Wave", "Wave", anim));
    bool sawWave = false;
    int frames = 0;
    for (; frames < 300 && (frames == 0 || !sys->objectives.empty()); ++frames) {
        Frame();
        if (anim->GetCurrentAnimatorStateInfo(0).IsName("Wave")) sawWave = true;
    }
    EXPECT_TRUE(sawWave);
    EXPECT_TRUE(sys->objectives.empty());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    EXPECT_FALSE(anim->IsInTransition(0));
    // The wave's clock runs from the start of the blend in: 0.9 s to its exit time, 0.2 s of
    // blend out, and a frame each for the push, the trigger and the final check: about 69.
    EXPECT_NEAR(frames, 69, 2) << frames;
}

TEST_F(KitStates, AgentAnimatorFeedsSpeedAndFindsASwappedInModelLater) {
    auto* feed = character->GetComponent<AgentAnimator>();
    ASSERT_NE(feed, nullptr);
    Frame(3);
    EXPECT_FALSE(feed->anim); // no model yet: keeps looking, sets nothing

    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(character->transform(), false);
    model->SetActive(false);
    auto* anim = model->AddComponent<Animator>();
    anim->controller = "Tests/Probe";
    model->SetActive(true);
    agent->SetDestination({4, 0, 0});
    Frame();
    EXPECT_EQ(feed->anim.Get(), anim); // found this frame, fed from the next
    Frame(40);
    EXPECT_GT(anim->GetFloat("Speed"), 2.0f);
    EXPECT_NEAR(anim->GetFloat("Speed"), glm::length(agent->velocity()), 0.3f);
}

} // namespace
} // namespace bm
