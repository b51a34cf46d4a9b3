// The input facade, its touch and mouse sources, and the trigger that forwards a button upwards.

#include "engine/core/Reflection.h"
#include "game/painting/ButtonMessageUpwards.h"
#include "game/painting/InputService.h"
#include "game/painting/MouseInput.h"
#include "game/painting/StandardInput.h"
#include "game/painting/TouchInput.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

namespace bm::test {

// Counts the "OnSubmitted" messages that reach it.
class UpwardMessageProbe : public Behaviour {
public:
    int received = 0;
    void OnSubmitted() { ++received; }
};

} // namespace bm::test

using bm::test::UpwardMessageProbe;
// The trigger sends its message by name, and this registration ties that name to the probe's
// method.
BM_REGISTER_COMPONENT(UpwardMessageProbe, bm::Behaviour) { t.Message("OnSubmitted", &bm::test::UpwardMessageProbe::OnSubmitted); }

namespace bm::test {
namespace {

class InputSourcesTest : public ::testing::Test {
protected:
    TestGame game;
};

TEST_F(InputSourcesTest, ServiceStartsWithStandardInput) {
    ASSERT_NE(InputService::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<StandardInput*>(InputService::Instance()->input.get()), nullptr);
    // Input calls made before a Step are seen together in the frame that it runs, so the checks on
    // them come after it.
    game.Press(100, 200);
    game.Step();
    EXPECT_TRUE(InputService::Instance()->GetButtonDown("Fire1"));
    EXPECT_EQ(InputService::Instance()->mousePosition(), glm::vec3(100, 200, 0));
}

TEST_F(InputSourcesTest, ServiceFollowsTheFirstTouchAndSamplesItOnce) {
    InputService* service = InputService::Instance();
    ASSERT_NE(service, nullptr);
    game.TouchDown(0, 30, 40);
    game.Step();
    PointerSample p = service->Sample();
    EXPECT_EQ(p.position, glm::vec2(30, 40));
    EXPECT_TRUE(p.down);
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(p.up);
    game.TouchDown(1, 500, 500); // a second finger does not take the pointer
    game.TouchMove(0, 35, 45);
    game.Step();
    p = service->Sample();
    EXPECT_EQ(p.position, glm::vec2(35, 45));
    // `down` holds just for the frame in which the finger lands; from then on `held` carries the
    // stroke.
    EXPECT_FALSE(p.down);
    EXPECT_TRUE(p.held);
    // The finger lifts at a point it was not moved to before, and the sample has to take that
    // point; otherwise a stroke would end at (35, 45).
    game.TouchUp(0, 36, 45);
    game.Step();
    p = service->Sample();
    EXPECT_EQ(p.position, glm::vec2(36, 45));
    EXPECT_TRUE(p.up);
    // The second finger is still down here, yet it neither keeps the pointer held nor takes it
    // over.
    EXPECT_FALSE(p.held);
    EXPECT_EQ(service->mousePosition(), glm::vec3(36, 45, 0));
}

TEST_F(InputSourcesTest, ATapWithinOneFrameGoesDownAndUpInEverySource) {
    TouchInput touch;
    StandardInput standard;
    // Down and up arrive before the same Step. A source that just compared the state at the end of
    // each frame would miss the tap, so both edges must be reported in that one frame.
    game.TouchDown(0, 30, 40);
    game.TouchUp(0, 30, 40);
    game.Step();
    for (const IInput* source : {static_cast<const IInput*>(&touch), static_cast<const IInput*>(&standard)}) {
        EXPECT_TRUE(source->GetButtonDown("Fire1"));
        EXPECT_TRUE(source->GetButtonUp("Fire1"));
    }
    MouseInput mouse;
    game.Press(5, 5);
    game.Release();
    game.Step();
    EXPECT_TRUE(mouse.GetButtonDown("Fire1"));
    EXPECT_TRUE(mouse.GetButtonUp("Fire1"));
    // The button is already up when the frame is read, so it counts as pressed and released but
    // not as held.
    EXPECT_FALSE(mouse.GetButton("Fire1"));
}

TEST_F(InputSourcesTest, TouchSourceWithoutTouchReadsNothing) {
    TouchInput touch;
    game.Press(10, 10); // a mouse press is not a touch
    game.Step();
    EXPECT_EQ(touch.mousePosition(), glm::vec3(0));
    EXPECT_FALSE(touch.GetButton("Fire1"));
    EXPECT_FALSE(touch.GetButtonDown("Fire1"));
    EXPECT_FALSE(touch.GetButtonUp("Fire1"));
}

TEST_F(InputSourcesTest, TouchSourceUpOnlyInTheEndingFrame) {
    TouchInput touch;
    game.TouchDown(0, 30, 40);
    game.Step();
    EXPECT_TRUE(touch.GetButtonDown("Fire1"));
    EXPECT_TRUE(touch.GetButton("Fire1"));
    EXPECT_EQ(touch.mousePosition(), glm::vec3(30, 40, 0));
    game.TouchUp(0, 31, 40);
    game.Step();
    EXPECT_TRUE(touch.GetButtonUp("Fire1"));
    // A frame without new input must clear the release, or one lift would end a stroke twice.
    game.Step();
    EXPECT_FALSE(touch.GetButtonUp("Fire1"));
    EXPECT_FALSE(touch.GetButton("Fire1"));
}

TEST_F(InputSourcesTest, OtherNamesGoToTheBaseAsEdges) {
    TouchInput touch;
    MouseInput mouse;
    // Just "Fire1" is answered from the touch or the mouse button; "Tool1" comes from the keyboard
    // in both sources.
    game.KeyDown("1");
    game.Step();
    EXPECT_TRUE(touch.GetButtonDown("Tool1"));
    EXPECT_TRUE(mouse.GetButtonDown("Tool1"));
    game.Step();
    EXPECT_FALSE(touch.GetButtonDown("Tool1")) << "held is not down";
    EXPECT_TRUE(touch.GetButton("Tool1"));
}

TEST_F(InputSourcesTest, MouseSourceFire1IsTheLeftButton) {
    MouseInput mouse;
    game.TouchDown(0, 5, 5);
    game.Step();
    EXPECT_FALSE(mouse.GetButton("Fire1")) << "a touch is not the left button";
    game.Press(5, 5);
    game.Step();
    EXPECT_TRUE(mouse.GetButtonDown("Fire1"));
}

TEST_F(InputSourcesTest, SubmitGoingDownSendsTheMessageUpwardsOnce) {
    // The probe sits on the parent and the trigger on the child, so a message that did not climb
    // would not be counted.
    GameObject* parent = GameObject::Create("Form");
    auto* probe = parent->AddComponent<UpwardMessageProbe>();
    GameObject* child = GameObject::Create("Field");
    child->transform()->SetParent(parent->transform(), false);
    auto* trigger = child->AddComponent<ButtonMessageUpwards>();
    trigger->message = "OnSubmitted";
    // The trigger's default button is used as it is, and the keys pressed below rely on it.
    ASSERT_EQ(trigger->buttonName, "Submit");
    game.KeyDown("return");
    // The key stays down for three frames; sending while it is held would count 3.
    game.Step(3);
    EXPECT_EQ(probe->received, 1) << "down once, then held";
    game.KeyUp("return");
    game.KeyDown("escape");
    game.Step();
    // Letting go of return falls in the same frame as escape, so this also shows that a release
    // sends nothing.
    EXPECT_EQ(probe->received, 1) << "another button";
    // A second key for the same button, pressed once the first is up, counts as a new press.
    game.KeyDown("keypad enter");
    game.Step();
    EXPECT_EQ(probe->received, 2);
}

} // namespace
} // namespace bm::test
