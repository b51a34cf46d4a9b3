// Unlocking a tool highlights its toggle through the toggle's Highlighted marker.

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObject.h"
#include "game/painting/CanvasPainter.h"
#include "game/ui/Highlighted.h"
#include "tests/support/EngineFixture.h"

namespace bm::test {
namespace {

// The tests drive both markers through the painter's unlock and disable calls and through the
// toggles' values, never by calling the markers' own methods.
class ToolUnlockHighlightTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        painter = CreateUIObject("Canvas Image")->AddComponent<CanvasPainter>();
        painter->sprayBrushToggle = AddToggle("Spray Can", spray);
        painter->lazyBrushToggle = AddToggle("Steady Pen", lazy);
        Step(); // the markers start hidden
    }
    // Hands back two things: the toggle as the return value and its marker through the reference.
    // Both components sit on the same object, while the image that the marker shows and hides
    // belongs to a child.
    static Toggle* AddToggle(const std::string& name, Highlighted*& marker) {
        GameObject* go = CreateUIObject(name);
        auto* toggle = go->AddComponent<Toggle>();
        marker = go->AddComponent<Highlighted>();
        marker->highlightImage = CreateUIObject("Glow", static_cast<RectTransform*>(go->transform()))->AddComponent<Image>();
        return toggle;
    }

    CanvasPainter* painter = nullptr;
    Highlighted* spray = nullptr;
    Highlighted* lazy = nullptr;
};

TEST_F(ToolUnlockHighlightTest, UnlockingWithAHighlightShowsTheMarkerUntilTheToggleIsUsed) {
    ASSERT_FALSE(spray->isHighlighted());
    painter->EnableSprayTool(true);
    EXPECT_TRUE(painter->IsSprayBrushEnabled());
    EXPECT_TRUE(spray->isHighlighted());
    // Setting the inverse of the current value guarantees a real change, whatever state the toggle
    // started in.
    painter->sprayBrushToggle->SetIsOn(!painter->sprayBrushToggle->isOn());
    EXPECT_FALSE(spray->isHighlighted()) << "the marker's own toggle listener took it down";

    // With false the tool is still unlocked, but its marker stays hidden.
    painter->EnableLazyBrushTool(false);
    EXPECT_TRUE(painter->IsLazyBrushEnabled());
    EXPECT_FALSE(lazy->isHighlighted());
}

TEST_F(ToolUnlockHighlightTest, DisablingTheExtraBrushesTakesTheMarkersDown) {
    painter->EnableSprayTool(true);
    painter->EnableLazyBrushTool(true);
    ASSERT_TRUE(spray->isHighlighted());
    ASSERT_TRUE(lazy->isHighlighted());
    // Neither toggle has been used since the unlocks, so this call itself has to take both markers
    // down as well as disable the brushes.
    painter->DisableExtraBrushes();
    EXPECT_FALSE(spray->isHighlighted());
    EXPECT_FALSE(lazy->isHighlighted());
    EXPECT_FALSE(painter->IsSprayBrushEnabled());
    EXPECT_FALSE(painter->IsLazyBrushEnabled());
}

} // namespace
} // namespace bm::test
