// Standing spots: the overlap test of occupied points with cells, the level-by-level search
// over a walkable rectangle, the searches that find nothing, and a character that stays put.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/agents/IdleSpotSelector.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bm {
namespace {

using Cell = IdleSpotSelector::Cell;
using Occupied = IdleSpotSelector::Occupied;

// A walkable floor: the rectangle x in [-6, 6], z in [-4, 4] at height 0.
std::optional<glm::vec3> SpotTestFloor(const glm::vec3& p, float maxDistance) {
    glm::vec3 q(std::clamp(p.x, -6.0f, 6.0f), 0.0f, std::clamp(p.z, -4.0f, 4.0f));
    if (maxDistance >= 0.0f && glm::distance(p, q) > maxDistance) return std::nullopt;
    return q;
}

TEST(IdleSpotSelector, OccupiedPointsOverlapCellsUpToTheirBorderWithARadiusOverRootTwo) {
    const Cell cell{{0, 0, 0}, 1.0f, 1.0f};
    const float grown = 1.0f + 1.0f / std::sqrt(2.0f); // radius 1 on a square cell
    struct Case {
        Occupied p;
        bool overlaps;
    };
    const Case cases[] = {
        {{{1.0f, 0, 0}, 0.0f}, true},            // exactly on the border
        {{{1.001f, 0, 0}, 0.0f}, false},
        {{{0.5f, 9.0f, -0.5f}, 0.0f}, true},     // height does not count
        {{{grown - 0.001f, 0, 0}, 1.0f}, true},
        {{{grown + 0.001f, 0, 0}, 1.0f}, false}, // a full radius would still reach it
        {{{1.5f, 0, 1.5f}, 1.0f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdleSpotSelector::Overlaps(c.p, cell), c.overlaps) << c.p.position.x << ", " << c.p.position.z << " r " << c.p.radius;
}

TEST(IdleSpotSelector, AnOccupiedCentreCellGivesAFreeQuarter) {
    auto everywhere = [](const glm::vec3& p, float) { return std::optional<glm::vec3>(p); };
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::InitState(seed);
        const Occupied own{{3.0f, 0, 2.0f}, 0.3f}; // where the asking character is heading
        auto spot = IdleSpotSelector::FindSpot({0, 0, 0}, std::span(&own, 1), everywhere);
        ASSERT_TRUE(spot.has_value());
        EXPECT_FLOAT_EQ(std::abs(spot->x), 10.0f);
        EXPECT_FLOAT_EQ(std::abs(spot->z), 10.0f);
        EXPECT_FALSE(spot->x > 0 && spot->z > 0) << "the quarter holding the destination is not free";
    }
}

TEST(IdleSpotSelector, InASmallRoomFinerCellsFillIn) {
    const Occupied own{{0, 0, 0}, 0.3f};
    auto spot = IdleSpotSelector::FindSpot({0, 0, 0}, std::span(&own, 1), SpotTestFloor);
    ASSERT_TRUE(spot.has_value());
    EXPECT_LE(std::abs(spot->x), 6.0f);
    EXPECT_LE(std::abs(spot->z), 4.0f);
    EXPECT_FALSE(IdleSpotSelector::Overlaps(own, Cell{*spot, 0.0f, 0.0f})) << "not on the occupied point";
}

TEST(IdleSpotSelector, FarFromAnyFloorTheSearchEndsAtOnceAndFindsNothing) {
    LogCapture log;
    auto nowhere = [](const glm::vec3& p, float maxDistance) { return SpotTestFloor(p - glm::vec3(100, 0, 0), maxDistance); };
    EXPECT_FALSE(IdleSpotSelector::FindSpot({0, 0, 0}, {}, nowhere).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find a cell to use for spot position at index: 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find a valid location"));
}

TEST(IdleSpotSelector, WithoutAnySpotTheCharacterStaysWhereItIs) {
    test::TempDir dir;
    ASSERT_TRUE(test::InitEngineOnSourceAssets(dir).ok());
    GameObject* go = GameObject::Create("Visitor");
    go->transform()->SetPosition({3, 0, 4});
    auto* selector = go->AddComponent<IdleSpotSelector>();
    EXPECT_EQ(selector->GetSpot(), glm::vec3(3, 0, 4)) << "no navigation mesh: not the world origin";
    Engine::Shutdown();
}

} // namespace
} // namespace bm
