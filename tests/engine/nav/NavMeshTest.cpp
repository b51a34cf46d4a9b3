/*
 * Tests the navigation mesh and the crowd directly, without engine or game objects. A mesh is
 * built from hand-made geometry and then asked for paths and nearest points; obstacles change it
 * in two steps, first by marking tiles dirty and then by rebuilding them. A crowd is initialised
 * on a built mesh, so the mesh has to come first and is declared first in order to outlive it.
 * Agents are named by the number AddAgent returns, plan as soon as they get a destination and move
 * only when the crowd is updated.
 */
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace bm {
namespace {

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// A 10 x 10 floor centred on the origin, optionally with a 6 m wall across its middle.
NavGeometry Floor(bool wall) {
    // The wall box is centred at y = 1 with height 2, so it stands on the floor from 0 to 2. It
    // spans x from -3 to 3, leaving 2 m of floor free at either end.
    NavGeometry g;
    g.AddQuad(At({0, 0, 0}), {10, 10}, NavAreas::Walkable);
    if (wall) g.AddBox(At({0, 1, 0}), {6, 2, 0.4f}, NavAreas::NotWalkable);
    return g;
}

// Adds up the straight pieces between neighbouring corners. A path with no corners or a single one
// has length 0.
float PathLength(const NavPath& p) {
    float d = 0;
    for (size_t i = 1; i < p.corners.size(); ++i) d += glm::distance(p.corners[i - 1], p.corners[i]);
    return d;
}

// Looking at the corners is enough: between two corners the path is straight, so it can't reach
// further out than its ends.
float MaxAbsX(const NavPath& p) {
    float m = 0;
    for (auto& c : p.corners) m = std::max(m, std::abs(c.x));
    return m;
}

TEST(NavMesh, PathGoesAroundBlockingGeometry) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(true), {}).ok());
    EXPECT_GT(mesh.TileCount(), 1);
    NavPath p = mesh.FindPath({0, 0, -3}, {0, 0, 3}, NavAreas::AllAreas);
    ASSERT_TRUE(p.complete);
    // Start and goal make two corners, so a third means that the path bends.
    ASSERT_GE(p.corners.size(), 3u);
    EXPECT_GT(MaxAbsX(p), 3.0f);           // round an end of the wall
    EXPECT_GT(PathLength(p), 6.0f + 2.0f); // clearly longer than the straight line
    EXPECT_NEAR(p.corners.back().z, 3.0f, 0.05f);
    // Nothing walkable on top of or inside the wall.
    EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 0}, 0.15f, NavAreas::AllAreas).has_value());
}

TEST(NavMesh, CarvingObstacleBlocksUntilRemoved) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(false), {}).ok());
    NavPath direct = mesh.FindPath({0, 0, -3}, {0, 0, 3}, NavAreas::AllAreas);
    ASSERT_TRUE(direct.complete);
    // Only start and goal: nothing makes the path bend, which is the baseline for the obstacle
    // below.
    EXPECT_EQ(direct.corners.size(), 2u);

    // Adding an obstacle only marks the tiles it touches. The cut appears in the mesh when
    // RebuildDirtyTiles runs, so a query has to come after it.
    int id = mesh.AddObstacle({.center = {0, 0.5f, 0}, .size = {6, 1, 0.4f}});
    EXPECT_TRUE(mesh.HasDirtyTiles());
    EXPECT_GT(mesh.RebuildDirtyTiles(), 0);
    NavPath around = mesh.FindPath({0, 0, -3}, {0, 0, 3}, NavAreas::AllAreas);
    ASSERT_TRUE(around.complete);
    // The obstacle ends at x = 3 just like the wall in Floor, so the detour must pass beyond that.
    EXPECT_GT(MaxAbsX(around), 3.0f);
    // The footprint grows by the agent radius.
    EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 0.3f}, 0.05f, NavAreas::AllAreas).has_value());

    // A turned obstacle carves its turned footprint: 90° makes the wall run along Z.
    mesh.UpdateObstacle(id, {.center = {0, 0.5f, 0}, .size = {6, 1, 0.4f}, .rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
    // Updating marks tiles as adding does, so it takes another rebuild before the turned shape
    // counts.
    mesh.RebuildDirtyTiles();
    // The long side of 6 m now reaches from z = -3 to 3. So 2.5 m along X, blocked before the
    // turn, is free, and 2.5 m along Z is blocked.
    EXPECT_TRUE(mesh.FindNearestPoint({2.5f, 0, 0}, 0.05f, NavAreas::AllAreas).has_value());
    EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 2.5f}, 0.05f, NavAreas::AllAreas).has_value());

    mesh.RemoveObstacle(id);
    mesh.RebuildDirtyTiles();
    // Two corners again show that the removed obstacle left no hole behind.
    EXPECT_EQ(mesh.FindPath({0, 0, -3}, {0, 0, 3}, NavAreas::AllAreas).corners.size(), 2u);
}

TEST(NavMesh, NearestPointRespectsDistanceAndAreaMask) {
    int carpet = NavAreas::Define("Carpet");
    // Only a lower bound is checked, since the number handed out may depend on areas defined
    // earlier in the same process. Defining the same name again must give the same number back,
    // not a second area.
    ASSERT_GE(carpet, 3);
    EXPECT_EQ(NavAreas::Define("Carpet"), carpet);
    NavGeometry g;
    // The floors cover x from -2 to 2 and from 4 to 8. From the centre of one, the other is 4 m
    // away, beyond the 1 m the queries may search, so a hit can only come from the floor
    // underneath.
    g.AddQuad(At({0, 0, 0}), {4, 4}, NavAreas::Walkable);
    g.AddQuad(At({6, 0, 0}), {4, 4}, carpet);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, {}).ok());

    // A mask selects areas by bit, while an area itself is a plain number; geometry takes the
    // number and queries take the mask. A name nobody defined gives a mask that matches nothing
    // here.
    const int walkable = NavAreas::MaskOf("Walkable");
    const int carpetMask = NavAreas::MaskOf("Carpet");
    struct Case {
        glm::vec3 query;
        float maxDistance;
        int mask;
        bool found;
        int area;
    };
    const Case cases[] = {
        {{0, 0.5f, 0}, 1.0f, walkable, true, NavAreas::Walkable},
        {{0, 0.5f, 0}, 0.3f, walkable, false, 0},        // the floor is 0.5 below
        {{6, 0, 0}, 1.0f, walkable, false, 0},           // carpet only nearby
        {{6, 0, 0}, 1.0f, carpetMask, true, carpet},
        {{6, 0, 0}, 1.0f, NavAreas::AllAreas, true, carpet},
        {{0, 0, 0}, 1.0f, carpetMask, false, 0},
        {{0, 0, 0}, 1.0f, NavAreas::MaskOf("No Such Area"), false, 0},
    };
    for (const auto& c : cases) {
        auto hit = mesh.FindNearestPoint(c.query, c.maxDistance, c.mask);
        // Stops at the first wrong case, because the checks below need a hit where one is
        // expected.
        ASSERT_EQ(hit.has_value(), c.found) << c.query.x << "," << c.query.y << " mask " << c.mask;
        if (!hit) continue;
        EXPECT_EQ(hit->area, c.area);
        EXPECT_LE(hit->distance, c.maxDistance);
        // The mesh may lie slightly off the surface it was built from, so the height gets a
        // tolerance.
        EXPECT_NEAR(hit->position.y, 0.0f, 0.1f);
    }
    EXPECT_EQ(NavAreas::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavAreas::GetAreaName(carpet), "Carpet");
}

TEST(NavMesh, BadInputFailsAndLeavesNoMesh) {
    NavMesh mesh;
    // Geometry without any triangles is an error, not an empty mesh.
    EXPECT_FALSE(mesh.Build({}, {}).ok());
    NavGeometry broken;
    // There is one vertex, but the triangle asks for numbers 0, 1 and 2. Building must notice that
    // 1 and 2 are out of range and say so in its message.
    broken.vertices = {{0, 0, 0}};
    broken.indices = {0, 1, 2};
    broken.areas = {0};
    Status s = mesh.Build(broken, {});
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("index"), std::string::npos);
    EXPECT_FALSE(mesh.IsValid());
    // The search distance is a generous 10 m, so the empty answer comes from the missing mesh and
    // not from the range. Queries on an unbuilt mesh give empty results.
    EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 0}, 10, NavAreas::AllAreas));
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, NavAreas::AllAreas).corners.empty());
}

// --- crowd -----------------------------------------------------------------------------------

void Simulate(NavCrowd& crowd, float seconds, const std::function<void()>& each = {}) {
    // Advances the crowd in steps of a 60th of a second and calls back after each one. The time is
    // summed in floats, so the number of steps can differ by one from seconds * 60; tests should
    // leave some slack.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
        crowd.Update(1.0f / 60.0f);
        if (each) each();
    }
}

TEST(NavCrowd, AgentWalksAroundWallAndArrives) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(true), {}).ok());
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Init(mesh).ok());
    int a = crowd.AddAgent({0, 0, -3}, {.radius = 0.3f, .speed = 3.0f});
    ASSERT_GE(a, 0);
    // The crowd plans inside this call: the state read next already has a path and nothing is
    // pending, without any update.
    ASSERT_TRUE(crowd.SetDestination(a, {0, 0, 3}));
    NavAgentState s = crowd.GetState(a);
    EXPECT_TRUE(s.hasPath);
    EXPECT_FALSE(s.pathPending);
    EXPECT_GT(s.remainingDistance, 8.0f);
    float maxX = 0;
    bool crossedWall = false;
    // Watches the whole walk, because the end position alone wouldn't tell whether the agent cut
    // through the wall. 8 seconds at 3 m/s are well over the 8.5 m or so round its end.
    Simulate(crowd, 8.0f, [&] {
        auto st = crowd.GetState(a);
        maxX = std::max(maxX, std::abs(st.position.x));
        if (std::abs(st.position.z) < 0.2f && std::abs(st.position.x) < 3.0f) crossedWall = true;
    });
    s = crowd.GetState(a);
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(maxX, 3.0f);
    EXPECT_FALSE(s.hasPath);
    EXPECT_EQ(glm::dot(s.velocity, s.velocity), 0.0f);
    EXPECT_LT(glm::distance(s.position, glm::vec3(0, 0, 3)), 0.1f);
}

TEST(NavCrowd, UnreachableOrOffMeshDestinationLeavesNoPath) {
    NavGeometry g;
    g.AddQuad(At({0, 0, 0}), {4, 4}, NavAreas::Walkable);
    g.AddQuad(At({8, 0, 0}), {4, 4}, NavAreas::Walkable); // an island
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, {}).ok());
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Init(mesh).ok());
    int a = crowd.AddAgent({0, 0, 0}, {.radius = 0.3f});
    // A reachable destination comes first, so that there is a path for the failing calls to drop.
    ASSERT_TRUE(crowd.SetDestination(a, {1, 0, 1}));
    EXPECT_FALSE(crowd.SetDestination(a, {8, 0, 0}));   // other island: also drops the old path
    EXPECT_FALSE(crowd.GetState(a).hasPath);
    EXPECT_FALSE(crowd.GetState(a).pathPending);
    // The floor ends at z = 2, so the target is 28 m from it.
    EXPECT_FALSE(crowd.SetDestination(a, {0, 0, 30}));  // nowhere near the mesh
    EXPECT_FALSE(crowd.GetState(a).hasPath);
    // Real agents get numbers from 0 up, so -1 can't be mistaken for one.
    EXPECT_EQ(crowd.AddAgent({0, 0, 30}, {}), -1);
}

TEST(NavCrowd, CrossingAgentsKeepApartAndBothArrive) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(false), {}).ok());
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Init(mesh).ok());
    NavAgentParams p{.radius = 0.4f, .speed = 2.0f};
    int a = crowd.AddAgent({-4, 0, 0}, p);
    int b = crowd.AddAgent({4, 0, 0}, p);
    ASSERT_TRUE(crowd.SetDestination(a, {4, 0, 0}));
    ASSERT_TRUE(crowd.SetDestination(b, {-4, 0, 0}));
    // Starts far above the 8 m between the agents, so the first frame replaces it.
    float closest = 100;
    float maxSideStep = 0;
    // Both walk along z = 0 towards each other and would meet in the middle. 8 m at 2 m/s takes 4
    // seconds, so 12 leave time for giving way.
    Simulate(crowd, 12.0f, [&] {
        auto sa = crowd.GetState(a), sb = crowd.GetState(b);
        closest = std::min(closest, glm::distance(sa.position, sb.position));
        maxSideStep = std::max(maxSideStep, std::abs(sa.position.z));
    });
    EXPECT_GT(closest, 0.7f);     // radii sum 0.8: no walking through each other
    EXPECT_GT(maxSideStep, 0.1f); // someone stepped aside
    EXPECT_LT(glm::distance(crowd.GetState(a).position, glm::vec3(4, 0, 0)), 0.15f);
    EXPECT_LT(glm::distance(crowd.GetState(b).position, glm::vec3(-4, 0, 0)), 0.15f);
}

TEST(NavCrowd, PlansFromARebuiltTileBeforeTheCrowdHasMoved) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(false), {}).ok());
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Init(mesh).ok());
    int a = crowd.AddAgent({0, 0, -3}, {.radius = 0.3f});
    // An obstacle beside the agent replaces the tile it stands on.
    mesh.AddObstacle({.center = {1.5f, 0.5f, -3}, .size = {0.5f, 1, 0.5f}});
    // No crowd update runs between this rebuild and the new destination, so planning has to start
    // from a tile that was replaced under the agent. The obstacle begins 1.25 m to the side and
    // leaves the agent's own spot walkable.
    ASSERT_GT(mesh.RebuildDirtyTiles(), 0);
    EXPECT_TRUE(crowd.SetDestination(a, {0, 0, 3}));
    // 6 m in 4 seconds needs an average of 1.5 m/s from the default speed.
    Simulate(crowd, 4.0f);
    EXPECT_LT(glm::distance(crowd.GetState(a).position, glm::vec3(0, 0, 3)), 0.1f);
}

TEST(NavCrowd, WarpMovesAtOnceAndDropsThePath) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(false), {}).ok());
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Init(mesh).ok());
    int a = crowd.AddAgent({0, 0, 0}, {});
    ASSERT_TRUE(crowd.SetDestination(a, {4, 0, 4}));
    // The point is 0.3 m above the floor; the agent is set down on the mesh below it, so its
    // height ends near 0.
    ASSERT_TRUE(crowd.Warp(a, {-3, 0.3f, -3}));
    auto s = crowd.GetState(a);
    EXPECT_FALSE(s.hasPath);
    EXPECT_NEAR(s.position.x, -3.0f, 1e-3f);
    EXPECT_NEAR(s.position.y, 0.0f, 0.1f);
    // The floor ends at x = 5, so there is no mesh near this point and the warp is refused.
    EXPECT_FALSE(crowd.Warp(a, {40, 0, 0}));
    crowd.RemoveAgent(a);
    EXPECT_EQ(crowd.AgentCount(), 0);
    // The number of a removed agent is refused like any other that names nobody.
    EXPECT_FALSE(crowd.SetDestination(a, {1, 0, 1}));
}

} // namespace
} // namespace bm
