/*
 * Runs navigation through whole engine frames, with floors, walls, obstacles and walkers built as
 * game objects. A test creates its sources and agent first and then steps one frame, because the
 * mesh is only built from the sources during a step. A destination set on an agent stays pending
 * until the next step plans it, and later steps move the agent's transform along the path. The
 * tests read the result back from the transform and the agent's path state, at the end of a frame
 * where they watch the walk.
 */
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "tests/support/TestGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace bm {
namespace {

class NavComponents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_, 1).ok());
    }
    // Runs before the fixture's members are destroyed, so the engine is down by the time the
    // temporary folder goes.
    void TearDown() override { Engine::Shutdown(); }

    // The fields are filled in after the component is added. That is early enough because sources
    // are read at the next step, so callers must not step in between.
    static GameObject* Source(glm::vec3 pos, glm::vec3 size, NavSourceShape shape, const char* area) {
        GameObject* go = GameObject::Create("Source");
        go->transform()->SetPosition(pos);
        auto* s = go->AddComponent<NavMeshSource>();
        s->shape = shape;
        s->size = size;
        s->area = area;
        return go;
    }
    static NavMeshAgent* Agent(glm::vec3 pos) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(pos);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.3f;
        a->speed = 3.0f;
        return a;
    }
    // The callback runs after the step, so it sees where the frame left the agent. 60 frames make
    // one simulated second.
    static void Frames(int n, const std::function<void()>& each = {}) {
        for (int i = 0; i < n; ++i) {
            Engine::Step(1.0f / 60.0f);
            if (each) each();
        }
    }

    test::TempDir dir_;
};

TEST_F(NavComponents, AgentPlansNextStepWalksAroundWallTurnsAndArrives) {
    Source({0, 0, 0}, {10, 0, 10}, NavSourceShape::Plane, "Walkable");
    Source({0, 1, 0}, {6, 2, 0.4f}, NavSourceShape::Box, "Not Walkable");
    NavMeshAgent* a = Agent({0, 0, -3});
    Frames(1); // sources are gathered at the first navigation step
    ASSERT_TRUE(a->isOnNavMesh());

    // Acceptance only queues the request: the agent is pending and has no path until the next
    // frame has planned it.
    ASSERT_TRUE(a->SetDestination({0, 0, 3}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    Frames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // The wall ends at x = 3, so even a path touching its end measures 2 * sqrt(3 * 3 + 3 * 3),
    // about 8.5, against 6 straight through.
    EXPECT_GT(a->remainingDistance(), 8.0f);

    bool crossed = false, facedVelocity = false;
    // 480 frames are 8 seconds, time for 24 m at full speed, which leaves room for speeding up and
    // slowing down.
    Frames(480, [&] {
        glm::vec3 p = a->transform()->GetPosition();
        if (std::abs(p.z) < 0.2f && std::abs(p.x) < 3.0f) crossed = true;
        glm::vec3 v = a->velocity();
        // Slow frames are left out because the heading means little near a standstill. A dot
        // product of 0.95 allows about 18 degrees between heading and velocity, and one such frame
        // is enough.
        if (glm::length(v) > 2.5f && glm::dot(glm::normalize(v), a->transform()->Forward()) > 0.95f) facedVelocity = true;
    });
    EXPECT_FALSE(crossed);
    EXPECT_TRUE(facedVelocity);
    EXPECT_FALSE(a->hasPath());
    // The squared length is zero only when the velocity has stopped completely, not merely become
    // small.
    EXPECT_EQ(glm::dot(a->velocity(), a->velocity()), 0.0f);
    EXPECT_LT(glm::distance(a->transform()->GetPosition(), glm::vec3(0, 0, 3)), 0.1f);
}

TEST_F(NavComponents, EnabledObstacleIsWalkedAroundAndDisabledOneIsNot) {
    Source({0, 0, 0}, {10, 0, 10}, NavSourceShape::Plane, "Walkable");
    GameObject* block = GameObject::Create("Block");
    block->transform()->SetPosition({0, 0.5f, 0});
    auto* obstacle = block->AddComponent<NavMeshObstacle>();
    obstacle->size = {6, 1, 0.4f};
    NavMeshAgent* a = Agent({0, 0, -3});
    Frames(1);

    // Walks one way and returns the largest sideways distance from the line x = 0, which tells a
    // detour from a straight walk. Warp sets the start, so a walk doesn't depend on where the last
    // one ended. 420 frames allow 21 m at 3 m/s.
    auto walk = [&](glm::vec3 from, glm::vec3 to) {
        a->Warp(from);
        a->SetDestination(to);
        float maxX = 0;
        Frames(420, [&] { maxX = std::max(maxX, std::abs(a->transform()->GetPosition().x)); });
        EXPECT_LT(glm::distance(a->transform()->GetPosition(), to), 0.1f);
        return maxX;
    };
    EXPECT_GT(walk({0, 0, -3}, {0, 0, 3}), 3.0f);
    obstacle->SetEnabled(false);
    // Without the cut the straight line along x = 0 is open again, so the agent hardly leaves it.
    // The walk's own frames are enough for the change to take effect.
    EXPECT_LT(walk({0, 0, 3}, {0, 0, -3}), 0.2f);
    // Moving the obstacle moves the cut.
    obstacle->SetEnabled(true);
    block->transform()->SetPosition({0, 0.5f, 2});
    Frames(1);
    // The block now covers z from 1.8 to 2.2, so its centre has no mesh within 0.1, while the
    // place it left is walkable again.
    EXPECT_FALSE(NavSystem::FindNearestPoint({0, 0, 2}, 0.1f, NavAreas::AllAreas).has_value());
    EXPECT_TRUE(NavSystem::FindNearestPoint({0, 0, 0}, 0.1f, NavAreas::AllAreas).has_value());
}

TEST_F(NavComponents, UnreachableDestinationEndsWithoutPathAfterOneStep) {
    // The two floors end at x = 2 and start again at x = 6, a gap of 4 m with no mesh to cross.
    Source({0, 0, 0}, {4, 0, 4}, NavSourceShape::Plane, "Walkable");
    Source({8, 0, 0}, {4, 0, 4}, NavSourceShape::Plane, "Walkable");
    NavMeshAgent* a = Agent({0, 0, 0});
    Frames(1);
    // The request is accepted although no route exists; the failure only shows once the next step
    // has tried to plan.
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    Frames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    Frames(30);
    glm::vec3 p = a->transform()->GetPosition();
    // Height is left out, so only a move across the floor would count.
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 1e-3f); // never set off
}

TEST_F(NavComponents, DisabledAgentLeavesTheMeshAndComesBackWhereItsObjectIs) {
    Source({0, 0, 0}, {10, 0, 10}, NavSourceShape::Plane, "Walkable");
    NavMeshAgent* a = Agent({0, 0, 0});
    Frames(1);
    a->SetDestination({4, 0, 0});
    Frames(10);
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    // Has to exist before the refused call, as it is what catches the warning.
    LogCapture log;
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetDestination"));
    a->transform()->SetPosition({-2, 0, -2});
    Frames(5);
    // Exact equality holds because navigation leaves the transform of a disabled agent alone
    // during these five frames.
    EXPECT_EQ(a->transform()->GetPosition(), glm::vec3(-2, 0, -2));
    a->SetEnabled(true);
    // No frame runs in between: enabling alone puts the agent back on the mesh, at the object's
    // present position.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform()->GetPosition().x, -2.0f, 1e-3f);
    // Moving the object of an enabled agent keeps its destination from the new place.
    a->SetDestination({3, 0, 3});
    Frames(2);
    a->transform()->SetPosition({-3, 0, 3});
    Frames(1);
    EXPECT_TRUE(a->hasPath());
    // One frame at 3 m/s covers 0.05 m, so the object must still be near x = -3. An agent that
    // pulled its object back to the old place would fail here.
    EXPECT_LT(a->transform()->GetPosition().x, -2.8f);
    // The way from (-3, 3) to (3, 3) is 6 m or 2 seconds of walking, and 5 seconds are given.
    Frames(300);
    EXPECT_LT(glm::distance(a->transform()->GetPosition(), glm::vec3(3, 0, 3)), 0.1f);
}

TEST_F(NavComponents, UnknownAreaIsAnErrorAndAddsNothing) {
    LogCapture log;
    Source({0, 0, 0}, {10, 0, 10}, NavSourceShape::Plane, "Lava");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown navigation area \"Lava\""));
    // The only source was turned down, so there was no geometry to build a mesh from.
    EXPECT_FALSE(NavSystem::mesh().IsValid());
}

} // namespace
} // namespace bm
