/*
 * Builds small UI trees under the fixture's canvas and reads back the rects, colours and meshes
 * that come out. The layout tests set fields first and then call Canvas::UpdateCanvases, which has
 * to run before sizes are compared. The fade test moves time on with Step instead, and the fill
 * test asks an Image for its mesh directly. Expected sizes are worked out by hand or measured from
 * the Text itself. Time::timeScale is shared global state, so the fade test sets it back to 1 when
 * it is done with it.
 */
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

class LayoutTest : public UIFixture {
protected:
    // The child starts at 10 by 10, a size that none of the expected results use, so a group that
    // left it alone would fail the checks. The fixed preferred height of 20 is what the row test
    // later finds as the child's height.
    LayoutElement* Element(RectTransform* parent, const std::string& name, float minW, float prefW, float flexW) {
        RectTransform* rt = AddRect(name, parent, {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->minWidth = minW;
        e->preferredWidth = prefW;
        e->flexibleWidth = flexW;
        e->preferredHeight = 20;
        return e;
    }
    // The cast is unchecked, so it holds only for components whose object has a RectTransform, as
    // those made through AddRect do.
    static RectTransform* R(Component* c) { return static_cast<RectTransform*>(c->transform()); }
    // Gives the rect measured from the parent's lower-left corner. rect() is relative to a rect's
    // own pivot and localPosition to the parent's pivot, so the parent's rect origin is subtracted
    // to take its pivot out of the result. The parent must not be null.
    static Rect InParent(RectTransform* rt) {
        // localPosition and rect() are derived from anchors and sizes, so they are brought up to
        // date before being read.
        rt->EnsureLayout();
        Rect r = rt->rect();
        RectTransform* p = rt->parentRect();
        Rect pr = p->rect();
        return {rt->localPosition.x + r.x - pr.x, rt->localPosition.y + r.y - pr.y, r.width, r.height};
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesWidthByMinPreferredAndFlexible) {
    RectTransform* row = AddRect("Row", canvas(), {0, 0}, {0, 50});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    // With forced expansion off, the flexible widths alone decide who gets spare room: A has 0 and
    // must stay at 50 in the widest case.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* a = Element(row, "A", 20, 50, 0);
    auto* b = Element(row, "B", 20, 50, 1);
    auto* c = Element(row, "C", 20, 50, 3);
    // The row width is padding 20, two gaps of 4 and the children's share. In the second case 105
    // lies between the minimum sum 60 and the preferred sum 150, (105 - 60) / (150 - 60) = 0.5, so
    // each child gets 20 + 0.5 * 30 = 35. In the third, 40 spare units split 1 : 3 into 10 and 30.
    struct Case {
        float width;
        float a, b, c;
    } cases[] = {
        {10 + 10 + 8 + 60, 20, 20, 20},            // only the minimums fit
        {10 + 10 + 8 + 105, 35, 35, 35},           // half way to the preferred sizes
        {10 + 10 + 8 + 150 + 40, 50, 60, 80},      // preferred plus 40 shared 1 : 3
    };
    for (const Case& k : cases) {
        row->sizeDelta.x = k.width;
        Canvas::UpdateCanvases();
        Rect ra = InParent(R(a)), rb = InParent(R(b)), rc = InParent(R(c));
        EXPECT_NEAR(ra.width, k.a, 1e-3f);
        EXPECT_NEAR(rb.width, k.b, 1e-3f);
        EXPECT_NEAR(rc.width, k.c, 1e-3f);
        EXPECT_NEAR(ra.x, 10.0f, 1e-3f);
        // Each position is the left padding plus the widths and gaps before it. In the widest case
        // B starts at 10 + 50 + 4 = 64 and C at 10 + 110 + 8 = 128; C then ends at 208, leaving
        // the right padding of 10 in a row of 218.
        EXPECT_NEAR(rb.x, 10.0f + k.a + 4.0f, 1e-3f);
        EXPECT_NEAR(rc.x, 10.0f + k.a + k.b + 8.0f, 1e-3f);
        // Upper-left alignment across: 20 high, 5 below the top.
        EXPECT_NEAR(ra.height, 20.0f, 1e-3f);
        EXPECT_NEAR(ra.y + ra.height, 45.0f, 1e-3f);
    }
}

TEST_F(LayoutTest, VerticalGroupWithFitterGrowsWithItsTexts) {
    RectTransform* column = AddRect("Column", canvas(), {100, 100}, {300, 0});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandHeight = false;
    group->padding = {0, 0, 0, 0};
    // The column starts with height 0, so its final height can come only from the fitter asking
    // the group for its preferred size.
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<Text*> texts;
    for (const char* s : {"one line", "a text that is long enough to wrap onto a second line in three hundred units", "<size=40>big</size>"}) {
        Text* t = AddRect("T", column, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
        texts.push_back(t);
    }
    Canvas::UpdateCanvases();
    float expected = 20.0f; // two spacings
    // Heights are measured at 300, the column's width, because a wrapped text's height depends on
    // the width it is given.
    for (Text* t : texts) expected += t->GetPreferredHeight(300.0f);
    EXPECT_NEAR(column->size().y, expected, 1e-3f);
    EXPECT_NEAR(texts[1]->rectTransform()->size().x, 300.0f, 1e-3f); // children fill the width
    // The second text must have wrapped. The factor 1.5 tells two lines from one without relying
    // on exact font metrics.
    EXPECT_GT(texts[1]->rectTransform()->size().y, texts[0]->rectTransform()->size().y * 1.5f);
    // Stacked downwards without overlap.
    float top0 = InParent(texts[0]->rectTransform()).y, top1 = InParent(texts[1]->rectTransform()).y;
    EXPECT_GT(top0, top1);
    // An ignored or inactive child takes no room.
    texts[2]->gameObject()->SetActive(false);
    Canvas::UpdateCanvases();
    // One text and one gap go away: the third text's height and 10 of the 20 units of spacing.
    EXPECT_NEAR(column->size().y, expected - 10.0f - texts[2]->GetPreferredHeight(300.0f), 1e-3f);
}

TEST_F(LayoutTest, FitterSizesATextToItsContent) {
    Text* t = AddRect("Label", canvas(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    t->text = "Hello";
    // Overflow keeps the text on one line, so the starting width of 10 cannot force it to wrap.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    Canvas::UpdateCanvases();
    EXPECT_NEAR(t->rectTransform()->size().x, t->preferredWidth(), 1e-3f);
    // The height has to be the one that belongs to the fitted width, so width is settled before
    // height.
    EXPECT_NEAR(t->rectTransform()->size().y, t->GetPreferredHeight(t->preferredWidth()), 1e-3f);
}

TEST_F(LayoutTest, CrossFadesAndCanvasGroupsSetTheDrawnColour) {
    Image* image = AddRect("Image", canvas(), {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    image->color = Color(1, 0, 0, 1);
    // The arguments are the target alpha, the duration in seconds and whether to ignore the time
    // scale.
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Step(30); // half a second
    EXPECT_NEAR(image->EffectiveColor().a, 0.5f, 0.02f);
    Time::timeScale = 0.0f;
    Step(30);
    EXPECT_NEAR(image->EffectiveColor().a, 0.5f, 0.02f); // game time stands still
    // This fade replaces the unfinished one and starts from the current alpha. 15 steps are a
    // quarter of a second, half of its duration, so alpha goes from 0.5 to 0.5 + 0.5 * 0.5 = 0.75.
    image->CrossFadeAlpha(1.0f, 0.5f, true);
    Step(15);
    EXPECT_NEAR(image->EffectiveColor().a, 0.75f, 0.02f); // real time goes on
    // 30 more steps run well past the end, so the alpha must stop at exactly 1 and not overshoot.
    Step(30);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1.0f);
    Time::timeScale = 1.0f;
    auto* outer = canvas()->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    // The image's alpha 1 is multiplied by both groups, 0.5 * 0.5 = 0.25, and is read without
    // another Step. Once the inner group ignores its parents, only its own 0.5 is left.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.5f);
}

TEST_F(LayoutTest, FilledImagesCoverTheirFillAmount) {
    Image* image = AddRect("Radial", canvas(), {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
    image->type = ImageType::Filled;
    // Sums the triangle areas of a fresh mesh, each as half the absolute cross product, so the
    // winding order does not matter. Overlapping triangles would count twice and show up as too
    // much area.
    auto area = [&] {
        UIMesh mesh;
        image->PopulateMesh(mesh);
        float a = 0;
        // Adding 2 to i, not subtracting it from the unsigned size, keeps the loop from running on
        // an empty mesh, where the subtraction would wrap around.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            glm::vec2 p0 = mesh.vertices[mesh.indices[i]].position, p1 = mesh.vertices[mesh.indices[i + 1]].position,
                      p2 = mesh.vertices[mesh.indices[i + 2]].position;
            a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return a;
    };
    for (FillMethod m : {FillMethod::Radial360, FillMethod::Horizontal, FillMethod::Vertical})
        for (float f : {0.0f, 0.125f, 0.25f, 0.625f, 1.0f}) { // eighths: the radial area is exact there
            image->fillMethod = m;
            image->SetFillAmount(f);
            // For the radial fill an eighth of the square is a triangle with two sides of 50, so
            // 0.5 * 50 * 50 = 1250, which is 10000 * 0.125. The straight fills give the same
            // number as a strip of 12.5 by 100.
            EXPECT_NEAR(area(), 10000.0f * f, 1.0f) << static_cast<int>(m) << " " << f;
        }
    // Values outside 0 to 1 are clamped when set, so fillAmount() reads back the limit.
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

} // namespace
} // namespace bm::test
