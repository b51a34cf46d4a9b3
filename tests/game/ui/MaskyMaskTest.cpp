/*
 * Builds a small canvas tree with a masked strip and checks what the mask clips and how its scale
 * moves. The fixture adds the component to an inactive object and sets its curves; a test then
 * activates the object, which starts the opening. From there the tests step frames, sixty to a
 * second, and read localScale and isClosing.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "game/ui/MaskyMask.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

// A panel with a masked strip: Panel / Strip / Mask, and beside the strip a picture and the
// "Confirm Restart" box, which stays unclipped.
class MaskyMaskTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RectTransform* panel = AddRect("Panel", canvas(), {0, 0}, {800, 600});
        RectTransform* strip = AddRect("Strip", panel, {100, 100}, {600, 400});
        maskRect = AddRect("Mask", strip, {0, 0}, {200, 200});
        picture = AddRect("Picture", panel, {0, 0}, {800, 600})->gameObject()->AddComponent<Image>();
        confirm = AddRect(MaskyMask::KeptUnclipped, panel, {0, 0}, {800, 600})->gameObject()->AddComponent<Image>();
        maskRect->gameObject()->SetActive(false);
        mask = maskRect->gameObject()->AddComponent<MaskyMask>();
        // Each curve lasts half a second, which is 30 steps. The object is still inactive here, so
        // no opening can start before the curves are set.
        mask->openCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
        mask->closeCurve = AnimationCurve::Linear(0, 1, 0.5f, 0);
    }
    RectTransform* maskRect = nullptr;
    Image* picture = nullptr;
    Image* confirm = nullptr;
    MaskyMask* mask = nullptr;
};

TEST_F(MaskyMaskTest, ClipsTheGrandparentsGraphicsButConfirmRestart) {
    maskRect->gameObject()->SetActive(true);
    RectMask* rect = maskRect->GetComponent<RectMask>();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(rect->Clips(picture->gameObject()));
    EXPECT_FALSE(rect->Clips(confirm->gameObject()));
    Step(40);
    // The mask is 200 by 200 while both pictures span 800 by 600, so this point lies on the
    // pictures but beyond the mask.
    const glm::vec2 outside{700, 550};
    EXPECT_TRUE(RectMask::IsClippedAt(picture->gameObject(), outside, nullptr));
    EXPECT_FALSE(RectMask::IsClippedAt(confirm->gameObject(), outside, nullptr));
}

TEST_F(MaskyMaskTest, OpensOnEveryEnableAndClosesToZero) {
    maskRect->gameObject()->SetActive(true);
    // 15 steps are half of the curve, so x should be near 0.5; the wide bounds allow a few frames
    // of play.
    Step(15);
    const float half = maskRect->localScale.x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    EXPECT_FLOAT_EQ(maskRect->localScale.y, 1.0f);
    Step(30);
    EXPECT_EQ(maskRect->localScale, glm::vec3(1));

    mask->Close();
    EXPECT_TRUE(mask->isClosing);
    Step(10);
    mask->Close(); // ignored while closing
    Step(30);
    EXPECT_FALSE(mask->isClosing);
    EXPECT_EQ(maskRect->localScale, glm::vec3(0, 1, 1));

    maskRect->gameObject()->SetActive(false);
    mask->Close(); // not active: nothing
    EXPECT_FALSE(mask->isClosing);
    maskRect->gameObject()->SetActive(true);
    Step(40);
    EXPECT_EQ(maskRect->localScale, glm::vec3(1)) << "enabling opens again";
}

TEST_F(MaskyMaskTest, DisablingStopsAClose) {
    maskRect->gameObject()->SetActive(true);
    Step(40);
    mask->Close();
    Step(10);
    const float midway = maskRect->localScale.x;
    // The exact comparison below shows that not one step moves the scale after this. isClosing
    // must drop as well, since a Close is ignored while it is set.
    mask->SetEnabled(false);
    Step(40);
    EXPECT_EQ(maskRect->localScale.x, midway);
    EXPECT_FALSE(mask->isClosing);
}

} // namespace
} // namespace bm::test
