// Fields and handlers of live components reached by name, also through bases that sit at an
// offset inside the object (multiple inheritance).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace bm::test {
namespace {

struct HitPadding {
    virtual ~HitPadding() = default;
    double filler[3] = {1, 2, 3};
};

class HitCounter : public Behaviour {
public:
    int hits = 0;
    void OnHit(int n) { hits += n; }
};

// HitCounter is not at offset 0 of a HitTally: reaching HitCounter's members needs the registered cast.
class HitTally : public HitPadding, public HitCounter {};

class HitBystander : public Behaviour {
public:
    int hits = 0;
    void OnHit(int n) { hits += 100 * n; }
};

} // namespace

BM_REGISTER_COMPONENT(HitCounter, Behaviour) {
    t.Field("hits", &HitCounter::hits);
    t.Message("OnHit", &HitCounter::OnHit);
}
BM_REGISTER_COMPONENT(HitTally, HitCounter) {}
BM_REGISTER_COMPONENT(HitBystander, Behaviour) {
    t.Field("hits", &HitBystander::hits);
    t.Message("OnHit", &HitBystander::OnHit);
}

namespace {

class ReflectionTest : public EngineFixture {};

TEST_F(ReflectionTest, BoundMembersReachTheDeclaringBase) {
    GameObject* go = GameObject::Create("Board");
    auto* bystander = go->AddComponent<HitBystander>();
    auto* tally = go->AddComponent<HitTally>();

    BoundMessage hit = TypeRegistry::MessageOf(tally, "OnHit");
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.takesArgument());
    EXPECT_TRUE(hit.Invoke(2));
    EXPECT_EQ(tally->hits, 2);

    BoundField hits = TypeRegistry::FieldOf(tally, "hits");
    ASSERT_TRUE(hits);
    WriteContext wctx;
    EXPECT_EQ(hits.Write(wctx), 2);
    ReadContext rctx;
    hits.Read(7, rctx);
    EXPECT_EQ(tally->hits, 7);
    EXPECT_FALSE(TypeRegistry::FieldOf(tally, "misses"));
    EXPECT_FALSE(TypeRegistry::MessageOf(nullptr, "OnHit"));

    // Only components of the wanted type (or derived) are visited, in component order.
    std::vector<void*> visited;
    TypeRegistry::ForEachHandler(go, "OnHit", TypeRegistry::Of<HitCounter>(), [&](const BoundMessage& m) {
        visited.push_back(m.self);
        m.Invoke(1);
    });
    EXPECT_THAT(visited, ::testing::ElementsAre(static_cast<HitCounter*>(tally)));
    EXPECT_EQ(tally->hits, 8);
    EXPECT_EQ(bystander->hits, 0);

    int handlers = 0;
    TypeRegistry::ForEachHandler(go, "OnHit", nullptr, [&](const BoundMessage&) { ++handlers; });
    EXPECT_EQ(handlers, 2);
}

} // namespace
} // namespace bm::test
