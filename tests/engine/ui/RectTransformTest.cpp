/*
 * Checks how anchors, pivot, offset and size turn into a rect, and how screen points map into it
 * under canvas scaling, rotation and reparenting. Rects are built under the fixture's canvas on an
 * 800 x 600 screen, and results are compared with numbers worked out by hand. rect() is relative
 * to the rect's own pivot and localPosition to the parent's pivot, so the two have to be read
 * together. Changes to the canvas's reference resolution take effect through
 * Canvas::UpdateCanvases, which therefore runs before the scale is read.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    // Parent 400 x 200, pivot at its centre, placed at canvas (100, 100).
    RectTransform* parent = AddRect("Parent", canvas(), {100, 100}, {400, 200});
    parent->pivot = glm::vec2(0.5f);
    // Moving the pivot to the centre would shift the rect, so the position moves by half the size
    // as well: 100 + 200 and 100 + 100.
    parent->anchoredPosition = {300, 200};
    // The size is the parent's size times the anchor span, plus sizeDelta: 400 * 1 - 20 = 380 in
    // the inset case. The rect's origin is minus the pivot times that size. In the last case the
    // anchor lies 100 above the parent's centre, so the local y is 100 - 5 = 95 and the rect
    // reaches 30 down from there.
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        glm::vec2 localPosition;
    } cases[] = {
        // Centred point anchor: the pivot sits at the parent's centre plus the offset.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {-50, -25, 100, 50}, {10, -20}},
        // Lower-left anchor and pivot: the local position is the parent's lower-left corner.
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}, {-200, -100}},
        // Stretched over the parent, inset by 10 on every side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
        // Stretched horizontally along the top, 30 high, pivot at the top.
        {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -5}, {0, 30}, {-200, -30, 400, 30}, {0, 95}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = AddRect("Child", parent, {0, 0}, {0, 0});
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        // The fields above are only inputs; the rect and the local position are worked out from
        // them here.
        rt->EnsureLayout();
        Rect r = rt->rect();
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y);
        EXPECT_FLOAT_EQ(r.width, c.rect.width);
        EXPECT_FLOAT_EQ(r.height, c.rect.height);
        EXPECT_FLOAT_EQ(rt->localPosition.x, c.localPosition.x);
        EXPECT_FLOAT_EQ(rt->localPosition.y, c.localPosition.y);
    }
}

TEST_F(RectTransformTest, ScreenPointToLocalFollowsTheCanvasScale) {
    canvas()->referenceResolution = {400, 300}; // the 800 x 600 screen doubles every unit
    Canvas::UpdateCanvases();
    EXPECT_FLOAT_EQ(canvas()->scaleFactor, 2.0f);
    RectTransform* rt = AddRect("Box", canvas(), {50, 50}, {100, 40});
    // The screen point is divided by the scale and then taken from the lower-left pivot: 120 / 2 -
    // 50 = 10 and 110 / 2 - 50 = 5.
    auto local = rt->ScreenPointToLocal({120, 110});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 10.0f, 1e-4f);
    EXPECT_NEAR(local->y, 5.0f, 1e-4f);
    // On screen the box covers x from 100 to 300 and y from 100 to 180, so these points lie one
    // pixel inside or outside its edges.
    EXPECT_TRUE(rt->ContainsScreenPoint({101, 101}));
    EXPECT_TRUE(rt->ContainsScreenPoint({299, 179}));
    EXPECT_FALSE(rt->ContainsScreenPoint({301, 150}));
    EXPECT_FALSE(rt->ContainsScreenPoint({99, 150}));
    auto corners = rt->GetWorldCorners();
    // Corners come in scaled screen units. Index 0 has the left edge, 50 * 2, and index 2 the top
    // edge, (50 + 40) * 2.
    EXPECT_FLOAT_EQ(corners[0].x, 100.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 180.0f);
}

TEST_F(RectTransformTest, RotatedAndScaledRectsConvertScreenPoints) {
    RectTransform* rt = AddRect("Box", canvas(), {400, 300}, {100, 100});
    // With the pivot in the middle, (400, 300) is the centre that the rect turns and scales
    // around.
    rt->pivot = glm::vec2(0.5f);
    rt->localRotation = Transform::EulerToQuat({0, 0, 90});
    rt->localScale = {2, 2, 1};
    auto local = rt->ScreenPointToLocal({400, 340});
    ASSERT_TRUE(local);
    // 40 pixels up from the centre is 20 units along the rect's own axis turned by 90 degrees.
    EXPECT_NEAR(std::abs(local->x), 20.0f, 1e-3f);
    EXPECT_NEAR(local->y, 0.0f, 1e-3f);
}

TEST(CanvasScaleTest, ReferenceResolutionBlendsWidthAndHeight) {
    // Match 0 takes the width ratio and 1 the height ratio; between them the blend is geometric.
    // For ratios 2 and 1 at 0.5 that is 2^0.5 * 1^0.5, about 1.414, where a plain average would
    // give 1.5. A zero reference resolution gives scale 1 and is not divided by.
    struct Case {
        glm::vec2 screen, reference;
        float match, expected;
    } cases[] = {
        {{1920, 1080}, {1280, 720}, 0.0f, 1.5f},
        {{1920, 1080}, {1280, 720}, 1.0f, 1.5f},
        {{2400, 1080}, {1200, 1080}, 0.0f, 2.0f},
        {{2400, 1080}, {1200, 1080}, 1.0f, 1.0f},
        {{2400, 1080}, {1200, 1080}, 0.5f, std::sqrt(2.0f)},
        {{800, 600}, {0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, c.reference, c.match), c.expected, 1e-5f);
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreen) {
    canvas()->referenceResolution = {1600, 1200};
    canvas()->matchWidthOrHeight = 1.0f;
    Canvas::UpdateCanvases();
    EXPECT_FLOAT_EQ(canvas()->scaleFactor, 0.5f);
    // The canvas rect is in canvas units, so it is the screen size divided by the scale: 800 / 0.5
    // = 1600.
    Rect r = canvasRect()->rect();
    EXPECT_FLOAT_EQ(r.width, 1600.0f);
    EXPECT_FLOAT_EQ(r.height, 1200.0f);
    RectTransform* full = AddRect("Full", canvas(), {0, 0}, {0, 0});
    // Stretched anchors with a zero sizeDelta make the rect as large as the canvas, so points just
    // inside opposite screen corners must hit it.
    full->anchorMax = glm::vec2(1.0f);
    EXPECT_TRUE(full->ContainsScreenPoint({1, 1}));
    EXPECT_TRUE(full->ContainsScreenPoint({799, 599}));
}

TEST_F(RectTransformTest, MoveToKeepsTheRectOnScreen) {
    RectTransform* a = AddRect("A", canvas(), {100, 100}, {300, 300});
    RectTransform* child = AddRect("Child", a, {20, 30}, {50, 40});
    auto before = child->GetWorldCorners();
    RectTransform* b = AddRect("B", canvas(), {500, 50}, {200, 200});
    // The child's corner is at canvas (120, 130), so under B at (500, 50) its offset has to become
    // (-380, 80) for it to stay in place.
    child->MoveTo(b);
    EXPECT_EQ(child->parentRect(), b);
    auto after = child->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
    }
}

} // namespace
} // namespace bm::test
