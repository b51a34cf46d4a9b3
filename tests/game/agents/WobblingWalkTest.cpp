#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/agents/WobblingWalk.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bm {
namespace {

class WobbleHost : public Behaviour {};

// Distance of p from the segment a-b, measured on the ground.
float WobbleOffLine(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float s = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * s);
}

class WobblingWalkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_, 11u).ok()); }
    void TearDown() override { Engine::Shutdown(); }

    // Starts a walk of a fresh body standing at `start`; the walker and its routine.
    std::pair<GameObject*, RoutineHandle> Start(glm::vec3 start, std::vector<glm::vec3> nodes, float speed) {
        GameObject* body = GameObject::Create("Walker");
        body->transform()->SetPosition(start);
        auto* host = body->AddComponent<WobbleHost>();
        return {body, host->StartRoutine(agents::WobblingWalk(body->transform(), std::move(nodes), speed))};
    }

    test::TempDir dir_;
};

// An L-shaped path walked with several gaits: every frame the body stays within the sway of
// the segment it is on and faces along it; the walk takes the path's length over speed and
// ends on the last node.
TEST_F(WobblingWalkTest, StaysWithinTheSwayFacesAlongEachSegmentAndEndsOnTheLastNode) {
    const glm::vec3 a(0, 0, 0), b(0, 0, 4), c(3, 0, 4);
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        auto [body, walk] = Start(a, {b, c}, 2.0f);
        float widest = 0.0f;
        int frames = 0;
        for (; walk.IsRunning() && frames < 600; ++frames) {
            Engine::Step(1.0f / 60.0f);
            if (!walk.IsRunning()) break;
            const glm::vec3 p = body->transform()->GetPosition();
            const float off = std::min(WobbleOffLine(p, a, b), WobbleOffLine(p, b, c));
            ASSERT_LE(off, 0.13f + 1e-4f);
            widest = std::max(widest, off);
            const glm::vec3 forward = body->transform()->GetRotation() * glm::vec3(0, 0, 1);
            if (p.z < 3.8f) { EXPECT_GT(forward.z, 0.999f); } // clearly on the first leg
            if (p.x > 0.2f) { EXPECT_GT(forward.x, 0.999f); } // clearly on the second
        }
        EXPECT_NEAR(frames, 7.0f / 2.0f * 60.0f, 3.0f);
        EXPECT_GT(widest, 0.005f); // it does sway
        EXPECT_LT(glm::distance(body->transform()->GetPosition(), c), 1e-5f);
        Object::Destroy(body);
        Engine::Step(1.0f / 60.0f);
    }
}

// A node on the spot where the body stands and a repeated node are skipped: no division by
// zero reaches the transform, and the walk still ends on the last node.
TEST_F(WobblingWalkTest, ZeroLengthSegmentsAreSkipped) {
    const glm::vec3 start(1, 0, 1), end(1, 0, 3);
    auto [body, walk] = Start(start, {start, end, end}, 4.0f);
    for (int i = 0; i < 120 && walk.IsRunning(); ++i) {
        Engine::Step(1.0f / 60.0f);
        const glm::vec3 p = body->transform()->GetPosition();
        const glm::quat q = body->transform()->GetRotation();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(q.w) && std::isfinite(q.y));
    }
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_LT(glm::distance(body->transform()->GetPosition(), end), 1e-5f);
}

TEST_F(WobblingWalkTest, WithoutSpeedItEndsAtOnceWhereItStands) {
    auto [body, walk] = Start(glm::vec3(2, 0, 2), {glm::vec3(5, 0, 5)}, 0.0f);
    Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_EQ(body->transform()->GetPosition(), glm::vec3(2, 0, 2));
}

TEST_F(WobblingWalkTest, EndsWhenTheBodyIsDestroyedMidWay) {
    GameObject* body = GameObject::Create("Walker");
    auto* host = GameObject::Create("Host")->AddComponent<WobbleHost>();
    RoutineHandle walk = host->StartRoutine(agents::WobblingWalk(body->transform(), {glm::vec3(0, 0, 10)}, 1.0f));
    Engine::Step(1.0f / 60.0f);
    Object::Destroy(body);
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(walk.IsRunning());
}

} // namespace
} // namespace bm
