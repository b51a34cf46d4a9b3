// Transform hierarchy and space conversions.

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace bm::test {
namespace {

// Builds small hierarchies and checks positions, directions and child order against values worked
// out by hand. The scenes use Y as the up axis and +Z as forward, and results are compared with a
// tolerance because rotations go through floating-point trigonometry.
class TransformTest : public EngineFixture {};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalValues) {
    GameObject* p = GameObject::Create("P");
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->localScale = {2, 2, 2};
    GameObject* c = GameObject::Create("C");
    c->transform()->localPosition = {0, 0, 1};
    c->transform()->SetParent(p->transform(), true);
    EXPECT_TRUE(Near(c->transform()->GetPosition(), {0, 0, 1}));
    // Keeping the world pose makes the local scale undo the parent's: 1 / 2 = 0.5.
    EXPECT_TRUE(Near(c->transform()->localScale, {0.5f, 0.5f, 0.5f}));
    GameObject* d = GameObject::Create("D");
    d->transform()->localPosition = {0, 0, 1};
    d->transform()->SetParent(p->transform(), false);
    // Here the local values stay and the world pose changes: (0, 0, 1) scaled by 2 is (0, 0, 2),
    // turned by 90° it is (2, 0, 0), and moved by 10 it is (12, 0, 0).
    EXPECT_TRUE(Near(d->transform()->GetPosition(), {12, 0, 0})) << "forward of a 90° turn is +X";
    EXPECT_EQ(p->transform()->childCount(), 2);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());
    EXPECT_EQ(p->transform()->Find("C"), c->transform());
    // C is already a child of P, so this would close a loop; it is refused with an error.
    p->transform()->SetParent(c->transform());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "descendant"));
}

TEST_F(TransformTest, EulerRoundTripAndLookAt) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-45, 135, 0), glm::vec3(0, 0, 270)}) {
        glm::quat q = Transform::EulerToQuat(e);
        glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // The quaternions q and -q are the same rotation, hence the absolute value. Angles are not
        // compared, as different triples can describe one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    GameObject* g = GameObject::Create("G");
    g->transform()->localPosition = {1, 0, 1};
    g->transform()->LookAt({1, 0, 5});
    EXPECT_TRUE(Near(g->transform()->Forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(g->transform()->Right(), {1, 0, 0}));
    EXPECT_TRUE(Near(g->transform()->InverseTransformPoint({1, 0, 3}), {0, 0, 2}));
}

} // namespace
} // namespace bm::test
