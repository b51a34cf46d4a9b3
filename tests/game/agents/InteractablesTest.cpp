// Interactables and the artist on a bare engine: facing, the avatar swap's fallbacks and a
// sleep with no day cycle to end it.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/agents/AgentActionQueue.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/InteractableBed.h"
#include "game/agents/MainCharacterController.h"
#include "game/agents/TurnMath.h"
#include "game/platform/AvatarSelection.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace bm::test {
namespace {

// Builds the objects by hand on EngineFixture, without booting the game, and checks what they do
// when something they could use is absent: a stand point, an avatar's model or a day cycle.
// Results are read from the objects themselves, and where a fallback is an error also from log_.
// The avatar test runs its cases in one engine, so files written by one case are still there for
// the next.
class InteractablesTest : public EngineFixture {};

TEST_F(InteractablesTest, InteractionPointAndFacingComeFromTheStandPointOrFromWhereTheUserIs) {
    auto* easel = GameObject::Create("Easel")->AddComponent<AgentInteractable>();
    easel->transform()->SetPosition({1.0f, 0.0f, 1.0f});
    Transform* from = GameObject::Create("Artist")->transform();
    struct Case {
        glm::vec3 userAt;
        // The heading turns +z towards the easel. A user at (3, 0, 1) sees the easel at (1, 0, 1)
        // in direction -x, which is -90 degrees; from (1, 0, 4) it lies towards -z, which is 180.
        float yawDegrees; // expected heading, about world up
    };
    for (const Case& c : {Case{{1.0f, 0.0f, -2.0f}, 0.0f}, Case{{3.0f, 0.0f, 1.0f}, -90.0f}, Case{{-1.0f, 0.0f, 1.0f}, 90.0f},
                          Case{{1.0f, 0.0f, 4.0f}, 180.0f}}) {
        from->SetPosition(c.userAt);
        glm::quat expected = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
        // Compared by angle and not by component, since a quaternion and its negative stand for
        // the same rotation.
        EXPECT_LT(turn::Angle(easel->GetInteractionRotation(from), expected), 0.1f) << c.yawDegrees;
    }
    EXPECT_EQ(easel->interactionPoint(), glm::vec3(1.0f, 0.0f, 1.0f));

    Transform* stand = GameObject::Create("Stand Here")->transform();
    stand->SetPosition({0.5f, 0.0f, 0.2f});
    stand->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    // From here on the stand point decides both answers, and the user's last place at (1, 0, 4) no
    // longer matters.
    easel->interactionTransform = stand;
    EXPECT_EQ(easel->interactionPoint(), glm::vec3(0.5f, 0.0f, 0.2f));
    EXPECT_EQ(easel->GetInteractionRotation(from), stand->GetRotation());
}

TEST_F(InteractablesTest, AnAvatarWithoutAModelKeepsTheScenesModel) {
    AvatarSelection::Create();
    ASSERT_NE(AvatarSelection::Instance(), nullptr);
    struct Case {
        int32_t avatar;
        bool templateExists;
        const char* model; // the model under the artist afterwards
        const char* error;
    };
    // The order counts: avatar 2 without its template must come before avatar 2 with it, because
    // the file stays once written.
    const Case cases[] = {
        {2, false, "Scene Model", "no template \"Char_Vorlan\""},
        {3, false, "Scene Model", "Missing case for avatar: 3"},
        {-1, false, "Scene Model", "Missing case for avatar: -1"},
        {2, true, "Char_Vorlan", ""},
        {0, true, "Scene Model", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        if (c.templateExists) WriteAsset("resources/Char_Vorlan.json", R"({"name": "Char_Vorlan", "components": [{"type": "Animator"}]})");
        // The cast lets the test set numbers such as 3 and -1, for which the controller has no
        // case.
        AvatarSelection::Instance()->CurrentAvatar = static_cast<AvatarSelection::Avatar>(c.avatar);
        GameObject* artist = GameObject::Create("Artist");
        artist->AddComponent<AgentActionSystem>();
        GameObject* model = GameObject::Create("Scene Model");
        model->AddComponent<Animator>();
        model->transform()->SetParent(artist->transform(), false);
        // An offset that the template does not mention, so a swapped-in model can only have it by
        // taking over the place of the scene's model.
        model->transform()->localPosition = {0.0f, 0.1f, 0.0f};
        // Drops what the setup logged, so that the checks below see only messages from the
        // controller's start onwards.
        log_.Clear();
        artist->AddComponent<MainCharacterController>();
        Step();
        auto animators = artist->GetComponentsInChildren<Animator>();
        // Exactly one: a swap must not leave the scene's model beside the new one.
        ASSERT_EQ(animators.size(), 1u);
        EXPECT_EQ(animators[0]->gameObject()->name, c.model);
        EXPECT_EQ(animators[0]->transform()->localPosition, glm::vec3(0.0f, 0.1f, 0.0f));
        if (*c.error) {
            EXPECT_TRUE(log_.Contains(LogLevel::Error, c.error)) << c.error;
        } else {
            EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
        }
        // Destroying the artist takes its model along, and the step lets this take effect before
        // the next case.
        Object::Destroy(artist);
        Step();
    }
}

TEST_F(InteractablesTest, ASleepWithNoDayCycleToEndItDoesNotStart) {
    auto queue = std::make_shared<AgentActionQueue>();
    AgentInteractionContext context{GameObject::Create("Artist")->transform(), queue};
    auto* bed = GameObject::Create("Bed")->AddComponent<InteractableBed>();
    // Interacting only queues the sleep state; the test then drives that state by hand through
    // OnEnter and LateUpdate.
    bed->OnAgentInteract(context);
    ASSERT_EQ(queue->stateList.size(), 1u);
    AgentActionSystem::State::Context c;
    auto& sleep = *queue->stateList.front();
    sleep.OnEnter(c);
    // Nothing could end this sleep, so entering it must leave time running at its normal rate, and
    // the first LateUpdate already returns false.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(sleep.LateUpdate(c));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "no day cycle"));
}

} // namespace
} // namespace bm::test
