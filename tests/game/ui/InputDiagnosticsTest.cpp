// The input diagnostic of the input test scene: its text shows the report of this frame.

#include "engine/ui/Text.h"
#include "game/painting/SInputTest.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace bm::test {
namespace {

class InputDiagnosticsTest : public ::testing::Test {
protected:
    TestGame game;
};

TEST_F(InputDiagnosticsTest, TheInputTestScenesTextShowsTheEightLineDiagnostic) {
    GameObject* shown = GameObject::Find("Readout/Input Test");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetComponent<SInputTest>(), nullptr);
    auto* text = shown->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    // The report is built again after the step and in the same frame, so both strings describe the
    // same input. Comparing before the step would read a text not yet refreshed.
    game.Step();
    EXPECT_EQ(text->text, SInputTest::BuildReport());
    // Seven newlines make eight lines, with none after the last.
    EXPECT_EQ(std::count(text->text.begin(), text->text.end(), '\n'), 7);
    EXPECT_THAT(text->text, ::testing::HasSubstr("Touch phase: N/A"));
    // The touch goes in between two steps, so the second step is the first frame to see it and the
    // phase reads Began.
    game.TouchDown(0, 12, 34);
    game.Step();
    EXPECT_THAT(text->text, ::testing::HasSubstr("Touches: 1"));
    EXPECT_THAT(text->text, ::testing::HasSubstr("Touch phase: Began"));
    EXPECT_THAT(text->text, ::testing::HasSubstr("Touch position: (12.0, 34.0)"));
    EXPECT_THAT(text->text, ::testing::HasSubstr("Position: (12.0, 34.0, 0.0)")) << "the finger is the pointer";
}

} // namespace
} // namespace bm::test
