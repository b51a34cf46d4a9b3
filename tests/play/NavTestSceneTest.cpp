/*
 * Plays the navtest scene for 2400 steps and judges the three walkers by what was gathered on the
 * way. After a step the loop tests each walker's position against the box colliders and the other
 * walkers, and files its animator state and heading under the object's name. The walking checks
 * run after the loop, so one bad frame has to survive in a flag, a minimum or a maximum. The
 * renderer local is declared before the game, so it is up before the scene loads and is shut down
 * after the game has gone.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/agents/WaypointWalker.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace bm {
namespace {

// Inside a box collider's footprint grown by `margin` (the boxes of the scene are upright).
bool InsideFootprint(const BoxCollider& box, const glm::vec3& p, float margin) {
    // The inverse transform takes out the scale, so both sides are multiplied by it again and the
    // margin counts in world units. With size.x 2, scale 3 and margin 0.1 the limit is 1 * 3 + 0.1
    // = 3.1. Height is ignored.
    glm::vec3 local = box.transform()->InverseTransformPoint(p) - box.center;
    glm::vec3 h = box.size * 0.5f;
    glm::vec3 s = box.transform()->GetLossyScale();
    return std::abs(local.x) * s.x < h.x * s.x + margin && std::abs(local.z) * s.z < h.z * s.z + margin;
}

// The scene's materials need the renderer's shaders; it draws nothing here (no frame hook).
struct HeadlessRenderer {
    HeadlessRenderer() { ok = Renderer::Init({.headless = true, .width = 320, .height = 180, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~HeadlessRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

TEST(NavTestScene, ThreeCharactersWalkAroundObstaclesTurnAndGesture) {
    HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    test::TestGame game({.startScene = "navtest"});
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto walkers = FindObjectsOfType<WaypointWalker>();
    ASSERT_EQ(walkers.size(), 3u);
    std::vector<BoxCollider*> obstacles;
    for (auto* b : FindObjectsOfType<BoxCollider>()) obstacles.push_back(b);
    ASSERT_GE(obstacles.size(), 8u);

    std::map<std::string, std::set<std::string>> statesSeen;
    std::map<std::string, float> turned;
    float closest = 100.0f;
    bool enteredObstacle = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        game.Step();
        for (size_t i = 0; i < walkers.size(); ++i) {
            GameObject* w = walkers[i]->walker->gameObject();
            glm::vec3 p = w->transform()->GetPosition();
            for (auto* b : obstacles)
                if (InsideFootprint(*b, p, 0.1f)) enteredObstacle = true;
            for (size_t j = i + 1; j < walkers.size(); ++j)
                closest = std::min(closest, glm::distance(p, walkers[j]->walker->transform()->GetPosition()));
            auto* anim = w->GetComponentInChildren<Animator>();
            statesSeen[w->name].insert(anim->GetCurrentAnimatorStateInfo(0).name);
            // glm takes this angle from an arcsine, so it stays within a quarter turn either way.
            // The 0.5 asked for below is in radians, about 29 degrees from the unturned heading.
            turned[w->name] = std::max(turned[w->name], std::abs(glm::eulerAngles(w->transform()->GetRotation()).y));
        }
    }
    EXPECT_FALSE(enteredObstacle);
    EXPECT_GT(closest, 0.45f); // radius 0.3 each: they keep out of each other's way
    for (auto* ww : walkers) {
        const std::string& name = ww->walker->gameObject()->name;
        EXPECT_GE(ww->stopsStarted, 3) << name;
        for (const auto& g : ww->gestures) EXPECT_TRUE(statesSeen[name].count(g)) << name << " never played " << g;
        EXPECT_TRUE(statesSeen[name].count("Move")) << name;
        EXPECT_GT(turned[name], 0.5f) << name;
    }
    EXPECT_FALSE(game.log().Contains(LogLevel::Error, ""));
}

} // namespace
} // namespace bm
