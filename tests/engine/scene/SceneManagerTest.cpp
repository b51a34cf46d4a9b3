// Scene loading over frames, held activation, objects kept across loads, lookups.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace bm::test {
namespace {

// The number tells objects apart in lookup results: the scene files give A, B and C the orders 1,
// 2 and 3, and the kept object uses 0.
class Marker : public Behaviour {
public:
    int order = 0;
};

} // namespace

// Registering the field under this name lets "order" in the scene files reach the member.
BM_REGISTER_COMPONENT(Marker, Behaviour) { t.Field("order", &Marker::order); }

namespace {

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteAsset("scenes/one.json", R"({"objects":[{"name":"A","tag":"Player","components":[{"type":"Marker","order":1}]},
                                                       {"name":"B","components":[{"type":"Marker","order":2}]}]})");
        WriteAsset("scenes/two.json", R"({"objects":[{"name":"C","components":[{"type":"Marker","order":3}]}]})");
        // Well-formed JSON whose component type is not registered, so the load fails over the
        // scene's content, not its syntax.
        WriteAsset("scenes/bad.json", R"({"objects":[{"name":"C","components":[{"type":"Missing"}]}]})");
    }
};

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    auto op = SceneManager::LoadSceneAsync("two");
    // Cleared before a frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    // Five frames do not move the load past 0.9, yet one frame is enough once activation is
    // allowed.
    Step(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("A"), nullptr) << "the old scene stays until activation";
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndLookupsAreInSceneOrder) {
    // Created before the first load and kept, so it has to outlive three scene replacements as the
    // same object.
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Marker>()->order = 0;
    GameObject::DontDestroyOnLoad(keeper);
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    ASSERT_TRUE(SceneManager::LoadScene("two"));
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    auto all = FindObjectsOfType<Marker>();
    // Three markers remain: the keeper, A and B. A leftover C from "two", or a second A and B from
    // the first load of "one", would raise the count.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->order, 0);
    EXPECT_EQ(all[1]->order, 1);
    EXPECT_EQ(all[2]->order, 2);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name, "A");
}

TEST_F(SceneManagerTest, FailedLoadKeepsTheOldSceneAndReportsTheError) {
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    auto op = SceneManager::LoadSceneAsync("bad");
    Step(3);
    // A failed load also ends with isDone set, so callers have to read error to tell it from
    // success.
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("unknown component type \"Missing\""), std::string::npos);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    auto missing = SceneManager::LoadSceneAsync("../one");
    Step(2);
    // The name itself is refused because it climbs out of the folder, although a scene called
    // "one" does exist.
    EXPECT_NE(missing->error.find("invalid scene name"), std::string::npos);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsBothAndUnloadRemovesOne) {
    ASSERT_TRUE(SceneManager::LoadScene("one"));
    ASSERT_TRUE(SceneManager::LoadScene("two", LoadSceneMode::Additive));
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("one"));
    // Checked without a Step in between: despite the Async in its name, the unload has already
    // removed the objects when the call returns.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
}

} // namespace
} // namespace bm::test
