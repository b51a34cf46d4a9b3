/*
 * Checks raycasts, overlaps, trigger events and screen rays against shapes whose distances can be
 * worked out by hand. The fixture starts the engine and loads the layer names, and its helper
 * places one collider per object. Raycasts and overlaps are asked directly and see transform and
 * size changes without a frame in between, while trigger events only come out of engine steps. The
 * same enter and exit are followed along two ways, the collider's own events and the messages sent
 * to components on both objects. The screen ray test is plain mathematics and needs no engine.
 */
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/LayerMask.h"
#include "engine/data/LayerNames.h"
#include "tests/support/TestGame.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {

// Records the trigger messages its object receives.
class TriggerProbe : public Behaviour {
public:
    // Kept in the order of arrival, so a test can compare the whole history, repeats included.
    std::vector<std::string> calls;
    void OnTriggerEnter(Ref<Collider> other) { calls.push_back("enter " + other->gameObject()->name); }
    void OnTriggerExit(Ref<Collider> other) { calls.push_back("exit " + other->gameObject()->name); }
};

// Ties the message names to the methods through the component's type information; the handlers are
// not declared as overrides.
BM_REGISTER_COMPONENT(TriggerProbe, Behaviour) {
    t.Message("OnTriggerEnter", &TriggerProbe::OnTriggerEnter);
    t.Message("OnTriggerExit", &TriggerProbe::OnTriggerExit);
}

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::InitEngineOnSourceAssets(dir_).ok());
        // Loaded by hand because tests look layers up by name before they have created a collider.
        ASSERT_TRUE(LoadLayerNames(std::string(BRUSHMONGER_SOURCE_ASSETS) + "/layers.json").ok());
    }
    void TearDown() override { Engine::Shutdown(); }

    // Layer and position are set before the collider is added, so it starts out with both in
    // place.
    template <typename T> static T* Make(const char* name, glm::vec3 pos, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        return go->AddComponent<T>();
    }

    test::TempDir dir_;
};

TEST_F(PhysicsTest, LayersComeFromTheAssetsFileWhenTheFirstColliderAppears) {
    // Throws away the names SetUp loaded. Whatever the lookups below find must then have been read
    // again when the collider was created.
    LayerMask::ResetToDefaults();
    Make<BoxCollider>("Any", {0, 0, 0});
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Walkable"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Interactable"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // A mask has one bit per layer, so layers 8 and 9 give bits 8 and 9.
    EXPECT_EQ(LayerMask::GetMask({"Walkable", "Interactable"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
}

TEST_F(PhysicsTest, RaycastFiltersByLayerAndReturnsNearestFirst) {
    const int walkable = LayerMask::NameToLayer("Walkable"), interactable = LayerMask::NameToLayer("Interactable");
    auto* floor = Make<PlaneCollider>("Floor", {0, 0, 0}, walkable);
    auto* easel = Make<BoxCollider>("Easel", {0, 1, 5}, interactable);
    auto* hidden = Make<SphereCollider>("Hidden", {0, 1, 2}, Physics::IgnoreRaycastLayer);
    auto* zone = Make<BoxCollider>("Zone", {0, 1, 3}, 0);
    zone->isTrigger = true;
    (void)floor;
    (void)hidden;

    // Runs along Z at height 1, parallel to the floor, and so never meets it. The sphere is
    // entered at z = 1.5, the zone at 2.5 and the easel at 4.5, which from z = -5 gives distances
    // of 6.5, 7.5 and 9.5.
    Ray along{{0, 1, -5}, {0, 0, 1}};
    // AllLayers includes the layer that ordinary raycasts skip, which is why Hidden shows up in
    // this list.
    auto all = Physics::RaycastAll(along, Physics::Infinity, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Hidden");
    EXPECT_EQ(all[1].gameObject()->name, "Zone");
    EXPECT_EQ(all[2].gameObject()->name, "Easel");
    EXPECT_NEAR(all[2].distance, 9.5f, 1e-4f);
    EXPECT_NEAR(all[2].point.z, 4.5f, 1e-4f);
    // The normal points back towards the ray's start.
    EXPECT_NEAR(all[2].normal.z, -1.0f, 1e-4f);

    struct Case {
        int mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* first; // nullptr: no hit
    };
    // The default layers leave out Hidden, so the trigger Zone comes first, and Easel once
    // triggers are ignored. A range of 9 stops short of the easel at 9.5. The floor's layer alone
    // gives nothing because the ray is parallel to it, and an empty mask matches no layer.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggers::Collide, Physics::Infinity, "Zone"},
        {Physics::DefaultRaycastLayers, QueryTriggers::Ignore, Physics::Infinity, "Easel"},
        {1 << interactable, QueryTriggers::Collide, Physics::Infinity, "Easel"},
        {1 << interactable, QueryTriggers::Collide, 9.0f, nullptr},
        {1 << walkable, QueryTriggers::Collide, Physics::Infinity, nullptr},
        {0, QueryTriggers::Collide, Physics::Infinity, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = Physics::Raycast(along, c.maxDistance, c.mask, c.triggers);
        if (!c.first) {
            EXPECT_FALSE(hit.has_value()) << c.mask;
        } else {
            ASSERT_TRUE(hit.has_value()) << c.mask;
            EXPECT_EQ(hit->gameObject()->name, c.first);
        }
    }
    // Straight down at (1, 1), beside the easel and the zone, so the floor is the first thing
    // below.
    auto down = Physics::Raycast({{1, 3, 1}, {0, -1, 0}}, Physics::Infinity, LayerMask::GetMask({"Walkable", "Interactable"}));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->gameObject()->name, "Floor");
    EXPECT_NEAR(down->point.y, 0.0f, 1e-5f);

    // Disabling takes the collider out of queries at once; no step is needed.
    easel->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(along, Physics::Infinity, 1 << interactable).has_value());
}

TEST_F(PhysicsTest, ShapesAreHitWhereTheyAre) {
    // The shapes stand 10 m apart along X, so a vertical ray can meet only the one beneath or
    // above it.
    auto* box = Make<BoxCollider>("Box", {0, 0, 0});
    box->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    box->size = {2, 2, 2};
    auto* sphere = Make<SphereCollider>("Sphere", {10, 0, 0});
    sphere->transform()->localScale = {2, 2, 2}; // radius 1
    auto* capsule = Make<CapsuleCollider>("Capsule", {20, 0, 0});
    capsule->height = 3; // segment from y -1 to 1, radius 0.5
    auto* plane = Make<PlaneCollider>("Plane", {30, 0, 0});
    plane->size = {2, 2};

    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
    };
    // A box with half size 1 turned by 45 degrees points a corner at the ray, sqrt(2) or about
    // 1.414 from its centre. The ray from x = -5 therefore hits after about 3.586, not after 4.
    const float diag = std::sqrt(2.0f); // half diagonal of the turned box
    // A ray starting inside a box doesn't hit that box; it points to -X because the other shapes
    // lie on the +X side. At 11.1 the ray passes 1.1 from the centre of a sphere of radius 1. The
    // capsule's side is at 19.5, so 4.5 from x = 15, and its top at 1 + 0.5, so 3.5 below y = 5. A
    // plane is hit from both sides, but not edge-on or outside its size.
    const Case cases[] = {
        {"turned box corner", {{-5, 0, 0}, {1, 0, 0}}, true, 5 - diag},
        {"ray inside the box", {{0, 0, 0}, {-1, 0, 0}}, false, 0},
        {"scaled sphere", {{10, 5, 0}, {0, -1, 0}}, true, 4},
        {"sphere missed", {{11.1f, 5, 0}, {0, -1, 0}}, false, 0},
        {"capsule side", {{15, 0.5f, 0}, {1, 0, 0}}, true, 4.5f},
        {"capsule cap", {{20, 5, 0}, {0, -1, 0}}, true, 3.5f},
        {"plane from above", {{30.5f, 2, 0.5f}, {0, -1, 0}}, true, 2},
        {"plane from below", {{30.5f, -2, 0.5f}, {0, 1, 0}}, true, 2},
        {"beside the plane", {{31.5f, 2, 0}, {0, -1, 0}}, false, 0},
        {"parallel to the plane", {{28, 0, 0}, {1, 0, 0}}, false, 0},
    };
    for (const auto& c : cases) {
        // A horizontal ray can go on into the shapes further along X, so only the nearest hit is
        // compared.
        auto hits = Physics::RaycastAll(c.ray, Physics::Infinity, Physics::AllLayers);
        ASSERT_EQ(!hits.empty(), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(hits.front().distance, c.distance, 1e-3f) << c.what;
        }
    }
}

TEST_F(PhysicsTest, OverlapOfShapePairs) {
    // Turned by 45 degrees, the box reaches 1.414 along X but only 1 along the diagonal its face
    // looks at. The cases near it depend on that difference.
    auto* box = Make<BoxCollider>("Box", {0, 0, 0});
    box->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    box->size = {2, 2, 2};
    auto* other = Make<BoxCollider>("Other", {0, 0, 0});
    auto* sphere = Make<SphereCollider>("Sphere", {0, 0, 0});
    auto* capsule = Make<CapsuleCollider>("Capsule", {0, 0, 0});
    auto* plane = Make<PlaneCollider>("Plane", {0, 0, 0});
    plane->size = {2, 2};

    // Each case puts `moved` at `at` and `against` at the origin.
    struct Case {
        const char* what;
        Collider* moved;
        glm::vec3 at;
        Collider* against;
        bool overlap;
    };
    // The other box adds 0.5 to the corner's 1.414, so the limit is 1.914: 1.85 overlaps and 2.0
    // doesn't. The sphere's centre is 1.2 * 1.414 = 1.70 or 0.9 * 1.414 = 1.27 from the box, on
    // either side of 1 + 0.5. The capsule is 2 high and so meets the sphere up to 1 + 0.5 = 1.5
    // above it. Beside the sphere the limit is 0.5 + 0.5 = 1.
    const Case cases[] = {
        {"boxes touching at the turned corner", other, {1.85f, 0, 0}, box, true},
        {"boxes apart", other, {2.0f, 0, 0}, box, false},
        {"sphere near the turned face", sphere, {1.2f, 0, 1.2f}, box, false},
        {"sphere into the turned face", sphere, {0.9f, 0, 0.9f}, box, true},
        {"capsule cap on the sphere", capsule, {0, 1.45f, 0}, sphere, true},
        {"capsule above the sphere", capsule, {0, 1.55f, 0}, sphere, false},
        {"capsule beside the sphere", capsule, {1.1f, 0, 0}, sphere, false},
        {"sphere resting on the plane", sphere, {0.5f, 0.45f, 0.5f}, plane, true},
        {"sphere over the plane", sphere, {0.5f, 0.6f, 0.5f}, plane, false},
        {"capsule standing through the plane", capsule, {0.9f, 0, -0.9f}, plane, true},
        {"capsule beside the plane", capsule, {1.6f, 0, 0}, plane, false},
    };
    // Parks the shapes away from the origin, so a case starts with just its own two moved into
    // place.
    for (Collider* c : std::initializer_list<Collider*>{box, other, sphere, capsule, plane}) c->transform()->SetPosition({50, 50, 50});
    for (const auto& c : cases) {
        c.against->transform()->SetPosition({0, 0, 0});
        c.moved->transform()->SetPosition(c.at);
        EXPECT_EQ(Physics::Overlap(*c.moved, *c.against), c.overlap) << c.what;
        // The answer must not depend on the order of the arguments, although the two shapes may be
        // of different types.
        EXPECT_EQ(Physics::Overlap(*c.against, *c.moved), c.overlap) << c.what << " (swapped)";
        c.moved->transform()->SetPosition({50, 50, 50});
        c.against->transform()->SetPosition({50, 50, 50});
    }
}

TEST_F(PhysicsTest, TriggerReportsMovingBodiesOnEnterAndExit) {
    auto* zone = Make<BoxCollider>("Zone", {0, 1, 0});
    zone->size = {2, 2, 2};
    zone->isTrigger = true;
    // Added to the zone's own object, so the messages can be compared with the events recorded
    // below.
    auto* zoneProbe = zone->gameObject()->AddComponent<TriggerProbe>();
    std::vector<std::string> events;
    zone->onTriggerEnter.Add([&](Collider* c) { events.push_back("enter " + c->gameObject()->name); });
    zone->onTriggerExit.Add([&](Collider* c) { events.push_back("exit " + c->gameObject()->name); });
    Make<BoxCollider>("Wall", {0, 1, 0.5f}); // static scenery inside the zone: never reported

    auto* walker = Make<CapsuleCollider>("Walker", {-3, 1, 0});
    walker->radius = 0.3f;
    // The body is what makes the walker count as moving. The wall has none, and so its overlap
    // with the zone is not reported.
    walker->gameObject()->AddComponent<KinematicBody>();
    auto* walkerProbe = walker->gameObject()->AddComponent<TriggerProbe>();

    // Walk across the zone at 3 m/s, one fixed step per frame.
    for (int i = 0; i < 100; ++i) {
        // 100 steps of 0.06 m lead from x = -3 to 3. The zone reaches from -1 to 1 and the
        // walker's radius is 0.3, so it enters near -1.3 and leaves near 1.3, with many steps
        // inside.
        walker->transform()->Translate({0.06f, 0, 0});
        Engine::Step(Time::fixedDeltaTime);
    }
    // Exactly one of each: staying inside isn't reported again. The zone's messages match its
    // events, while the walker's name the zone, as each side is told about the other.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_EQ(zoneProbe->calls, events);
    EXPECT_EQ(walkerProbe->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));

    // Disabling the body's collider inside the zone counts as leaving it.
    events.clear();
    walker->transform()->SetPosition({0, 1, 0});
    // This step has to come before the collider is disabled, otherwise the entry would never be
    // noticed and there would be nothing to leave.
    Engine::Step(Time::fixedDeltaTime);
    walker->SetEnabled(false);
    Engine::Step(Time::fixedDeltaTime);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
}

TEST(PhysicsMath, ScreenPointToRayPassesThroughTheFrustum) {
    glm::vec3 eye(0, 2, -10);
    glm::mat4 view = glm::lookAt(eye, glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
    // The aspect of 2 must match the 800 x 400 viewport below for the angles to come out right. 60
    // degrees is the full vertical opening, half of it to either side of the axis.
    glm::mat4 proj = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
    glm::vec2 viewport(800, 400);
    Ray centre = Physics::ScreenPointToRay({400, 200}, viewport, proj * view);
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    // The ray starts on the near plane, 0.1 in front of the eye, and not at the eye itself.
    EXPECT_NEAR(glm::distance(centre.origin, eye), 0.1f, 1e-3f); // on the near plane
    // Top edge: 30° above the axis. Right edge: atan(2 tan 30°) to the side (+X from this eye).
    Ray top = Physics::ScreenPointToRay({400, 400}, viewport, proj * view);
    // The arcsine gives the angle only because the direction has length 1. Screen y counts from
    // the bottom, so 400 is the top edge.
    EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), 30.0f, 1e-2f);
    Ray right = Physics::ScreenPointToRay({800, 200}, viewport, proj * view);
    // Twice as wide as high, the view opens sideways by atan(2 * 0.577), about 49.1 degrees, and
    // not by 2 * 30. Only the size of the angle is compared, not its side.
    EXPECT_NEAR(glm::degrees(std::atan2(std::abs(right.direction.x), right.direction.z)),
                glm::degrees(std::atan(2.0f * std::tan(glm::radians(30.0f)))), 1e-2f);
    EXPECT_NEAR(right.direction.y, 0.0f, 1e-5f);
}

} // namespace
} // namespace bm
