/*
 * Runs the Animator component inside a started engine on a three-part figure and checks the poses,
 * the messages and the log. The controller's clips move the child transforms by path, clip events
 * reach EventProbe by message name on the Animator's own object, and state callbacks go to
 * ProbeStateBehaviour, which writes to a list shared by the tests. The fixture builds the figure
 * first, because AddAnimator lets the component wake when it reactivates the root; Frames then
 * steps the engine at 60 frames a second.
 */
#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "tests/support/TestGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {

// Receives the probe controller's clip events.
class EventProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnStep(std::string foot) { calls.push_back("step " + foot); }
    // to_string gives six decimals; three characters are enough to keep 0.5 from 0.500000.
    void OnWavePeak(float at) { calls.push_back("peak " + std::to_string(at).substr(0, 3)); }
    void OnWaveEnd() { calls.push_back("end"); }
};

// Clip events find these methods by the registered text, so it must equal the function name in the
// controller.
BM_REGISTER_COMPONENT(EventProbe, Behaviour) {
    t.Message("OnStep", &EventProbe::OnStep);
    t.Message("OnWavePeak", &EventProbe::OnWavePeak);
    t.Message("OnWaveEnd", &EventProbe::OnWaveEnd);
}

// A static list, because the tests hold no pointer to the behaviour instance that writes to it;
// SetUp clears it between tests.
inline std::vector<std::string>& BehaviourCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeStateBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { BehaviourCalls().push_back("enter " + s.name + " " + label); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { BehaviourCalls().push_back("exit " + s.name + " " + label); }
};

BM_REGISTER_RECORD(ProbeStateBehaviour) { t.Field("label", &ProbeStateBehaviour::label); }
BM_REGISTER_STATE_BEHAVIOUR(ProbeStateBehaviour);

namespace {

// An Euler angle of a local rotation, in (-180, 180].
float Angle(const Transform* t, int axis) {
    // The same turn may come back as 320 or as -40; the loops bring both to -40, and -180 becomes
    // 180.
    float a = Transform::QuatToEuler(t->localRotation)[axis];
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_).ok());
        BehaviourCalls().clear();
        root = GameObject::Create("Char");
        body = GameObject::Create("Body");
        body->transform()->SetParent(root->transform(), false);
        body->transform()->localPosition = {0, 1, 0};
        arm = GameObject::Create("ArmL");
        arm->transform()->SetParent(body->transform(), false);
        arm->transform()->localPosition = {0.3f, 0.5f, 0};
        probe = root->AddComponent<EventProbe>();
    }
    void TearDown() override { Engine::Shutdown(); }

    Animator* AddAnimator(const char* controller) {
        // Inactive while the fields are set, so Awake sees the controller name.
        root->SetActive(false);
        auto* a = root->AddComponent<Animator>();
        a->controller = controller;
        root->SetActive(true);
        return a;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }

    test::TempDir dir_;
    GameObject *root = nullptr, *body = nullptr, *arm = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ClipsPoseTheNamedPartsAndLeaveTheRestAlone) {
    Animator* a = AddAnimator("Tests/Probe");
    ASSERT_TRUE(a->isInitialized());
    a->SetFloat("Speed", 2); // all walk
    Frames(15);              // a quarter second: the arm at its back swing, the body at its top
    EXPECT_NEAR(Angle(arm->transform(), 0), -40.0f, 3.0f);
    EXPECT_NEAR(body->transform()->localPosition.y, 1.2f, 0.02f);
    EXPECT_EQ(arm->transform()->localPosition, glm::vec3(0.3f, 0.5f, 0)); // not keyed
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"step left"}));

    a->SetFloat("Speed", 0); // idle keys the body only; the arm returns to its bound pose
    Frames(2);
    // The walk left the arm at an angle and idle has no key for it, so a value of 0 shows that the
    // bound pose is written back, not that the arm was left alone.
    EXPECT_NEAR(Angle(arm->transform(), 0), 0.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->localPosition.y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, OneShotRunsEventsAndStateBehavioursThenReturns) {
    Animator* a = AddAnimator("Tests/Probe");
    Frames(1);
    a->SetTrigger("Wave");
    EXPECT_TRUE(a->GetBool("Wave"));
    Frames(1);
    EXPECT_FALSE(a->GetBool("Wave"));
    EXPECT_TRUE(a->IsInTransition(0));
    // Move has been entered as well but carries no such behaviour, so it leaves no line.
    EXPECT_EQ(BehaviourCalls(), (std::vector<std::string>{"enter Wave waving"}));
    Frames(30); // mid-wave: the arm is raised sideways
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_GT(Angle(arm->transform(), 2), 90.0f);
    // Wave's way back starts at 0.9 s and takes 0.2 s; 90 frames after the trigger's frame are 1.5
    // s, well past it.
    Frames(60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"peak 0.5", "end"}));
    EXPECT_EQ(BehaviourCalls(), (std::vector<std::string>{"enter Wave waving", "exit Wave waving"}));

    // Disabled, it stands still; enabled again it goes on where it was.
    a->SetTrigger("Wave");
    // The machine does not advance while disabled, so the trigger stays set and starts the
    // transition on the first frame after.
    a->SetEnabled(false);
    Frames(5);
    EXPECT_TRUE(a->GetBool("Wave"));
    a->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, MissingControllerOrPartsAreReported) {
    // Must exist before AddAnimator, whose errors are logged while the root is reactivated.
    LogCapture log;
    Animator* a = AddAnimator("Tests/NoSuchController");
    EXPECT_FALSE(a->isInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no controller \"Tests/NoSuchController\""));
    a->SetFloat("Speed", 1);
    a->SetFloat("Speed", 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // once per name
    EXPECT_FALSE(a->IsInTransition(0));
    // Without a controller the queries still answer: state -1 stands for no state.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).state, -1);
    Frames(2);

    AddAnimator("../layers");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid controller name"));

    // Removes the target of the Body/ArmL tracks; the warning must not stop the other tracks, so
    // the body still reaches 1.2.
    Object::DestroyImmediate(arm);
    Animator* b = AddAnimator("Tests/Probe");
    EXPECT_TRUE(b->isInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates \"Body/ArmL\", which is not below it"));
    b->SetFloat("Speed", 2);
    Frames(15);
    EXPECT_NEAR(body->transform()->localPosition.y, 1.2f, 0.02f);
}

} // namespace
} // namespace bm
