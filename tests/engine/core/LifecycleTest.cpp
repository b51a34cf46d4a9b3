// Timing rules of the lifecycle: creation, deferred Start, per-frame order, activation,
// deferred destruction, weak references and events of destroyed owners.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace bm::test {
namespace {

// Runs GameObjects frame by frame and compares the order of their component callbacks with exact
// lists. Recorder appends its callbacks to the shared vector `calls`, tagged with its id;
// FixedUpdate only counts. Creation, activation and enabling log at once, while Start, Update and
// LateUpdate wait for Step(). The vector lives outside the components, so the last entries of a
// destroyed Recorder can still be read, but it has to be cleared between tests and between the
// phases of one test.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    // Counted, not logged: at 50 fixed steps in 60 frames some frames have none, which would upset
    // the exact lists.
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    int fixedSteps = 0;
};

// Creates another recorder from inside its own Update.
class Spawner : public Behaviour {
public:
    void Update() override {
        // Without this guard every later Update would add one more Recorder.
        if (spawned) return;
        spawned = true;
        auto* r = gameObject()->AddComponent<Recorder>();
        // AddComponent has already run Awake and OnEnable here, so those two entries carry the
        // default id r and only later ones say child.
        r->id = "child";
        calls.push_back("spawned");
    }
    bool spawned = false;
};

} // namespace

BM_REGISTER_COMPONENT(Recorder, Behaviour) { t.Field("id", &Recorder::id); }
BM_REGISTER_COMPONENT(Spawner, Behaviour) {}

namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartDeferredThenFrameOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("r.Start", "r.Update", "r.LateUpdate"));
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("r.Update", "r.LateUpdate"));
}

// The new Recorder misses even the LateUpdate of the frame it was made in, though that phase
// follows Update; its Start opens the next frame.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("A")->AddComponent<Spawner>();
    Step();
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable", "spawned")) << "named after it woke";
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Step(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));
    calls.clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnEnable")) << "Awake runs only once";
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    Step();
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    Step();
    EXPECT_THAT(calls, ElementsAre("c.OnDisable"));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButAwakes) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Start is still pending here. Disabling holds it back until the first frame after enabling;
    // SetEnabled(true) itself runs only OnEnable.
    r->SetEnabled(false);
    Step();
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
    calls.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(calls, ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndEmptiesReferences) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> rRef(r);
    Step();
    calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    EXPECT_TRUE(calls.empty());
    // The list expected after this step has no Update or LateUpdate: an object marked for
    // destruction gets just OnDisable and then OnDestroy.
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(rRef);
    EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // The counts fit frames of 1/60 s: 29 make about 0.483 s and 31 about 0.517 s. Frame 30 is not
    // checked, since rounding could put it on either side of 0.5 s.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    Ref<GameObject> childRef(child);
    Object::Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_THAT(calls, ::testing::Contains("c.OnDestroy"));
}

TEST_F(LifecycleTest, EventsSkipListenersOfDestroyedOwners) {
    GameObject* owner = GameObject::Create("Owner");
    Event<int> ev;
    int ownedCalls = 0, freeCalls = 0;
    ev.Add([&](int) { ++ownedCalls; }, owner);
    ev.Add([&](int) { ++freeCalls; });
    ev.Invoke(1);
    Object::Destroy(owner);
    // Destroy only marks the owner; this step completes it, so the second Invoke passes over the
    // owned listener.
    Step();
    ev.Invoke(2);
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 2);
    EXPECT_EQ(ev.Count(), 2u) << "the listener stays registered";
}

struct FixedCase {
    float timeScale;
    int expectedSteps;
};

class FixedStepTest : public EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFollowTimeScale) {
    calls.clear();
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    Step(); // Start
    r->fixedSteps = 0;
    Time::timeScale = GetParam().timeScale;
    Step(60);
    EXPECT_EQ(r->fixedSteps, GetParam().expectedSteps);
}

// Sixty frames of 1/60 s at scale 1 make 1 s, or 50 steps of 0.02 s; scale 25 makes 25 s, or 1250.
// There a frame is worth about 0.417 s, so a cap of 1/3 s applied after scaling would lose steps.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(FixedCase{0.0f, 0}, FixedCase{1.0f, 50}, FixedCase{25.0f, 1250}));

TEST_F(LifecycleTest, FrameTimeIsCappedThenScaled) {
    Time::timeScale = 2.0f;
    Step(1, 1.0f);
    // The 1 s frame is cut to 1/3 s and then doubled, while the unscaled time stays uncut.
    EXPECT_FLOAT_EQ(Time::deltaTime, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f);
}

} // namespace
} // namespace bm::test
