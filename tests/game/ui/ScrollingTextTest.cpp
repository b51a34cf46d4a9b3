// The review's verdict viewport: the wheel scrolls a long text within its length, never past
// either end, a text that fits does not move, and a new text starts at the top.

#include "game/ui/ScrollingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/support/InputEvents.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

class ScrollingTextTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RectTransform* view = AddRect("Viewport", canvas(), {100, 100}, {300, 200});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask>();
        scroller = view->gameObject()->AddComponent<ScrollingText>();
        RectTransform* content = AddRect("Content", view, {0, 0}, {0, 200});
        // The content is anchored along the top edge of the view and stretches with it, so its
        // width of 0 means the full 300. The pivot at the top lets a long text grow downwards.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        label = content->gameObject()->AddComponent<Text>();
        label->fontSize = 20;
        scroller->content = content;
        scroller->text = label;
        Step();
    }
    // The pointer first moves to the middle of the viewport and rests there for a step, so the
    // wheel event finds the viewport under it. The event is filed under the current frame count
    // and handled by the next step. Negative notches scroll down and raise the offset.
    void Wheel(float notches) {
        MoveTo(250, 200);
        Step();
        InputEvent e = test::MakeEvent(InputEvent::Kind::Scroll, {250, 200});
        e.scroll = {0, notches};
        script_->Add(Time::frameCount, e);
        Step();
    }
    static std::string Lines(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "Line " + std::to_string(i) + "\n";
        return text;
    }

    ScrollingText* scroller = nullptr;
    Text* label = nullptr;
};

TEST_F(ScrollingTextTest, TheWheelScrollsALongTextWithinItsLength) {
    label->text = Lines(40);
    Step();
    // The furthest offset is the height of the text wrapped at 300, less the 200 that the view
    // shows.
    const float overflow = label->GetPreferredHeight(300) - 200;
    ASSERT_GT(overflow, 200.0f);
    Wheel(-2);
    EXPECT_FLOAT_EQ(scroller->offset, 2 * scroller->wheelStep);
    Wheel(-1000);
    EXPECT_FLOAT_EQ(scroller->offset, overflow);
    Wheel(1000);
    EXPECT_FLOAT_EQ(scroller->offset, 0.0f);
    // The text has to be away from the top first, or the reset would prove nothing. The 41 lines
    // could hold the old offset, so clamping alone does not explain the 0.
    Wheel(-3);
    label->text = Lines(41);
    Step();
    EXPECT_FLOAT_EQ(scroller->offset, 0.0f) << "a new verdict starts at the top";
}

TEST_F(ScrollingTextTest, AShortTextStaysPut) {
    label->text = "Short.";
    Step();
    Wheel(-5);
    EXPECT_FLOAT_EQ(scroller->offset, 0.0f);
}

} // namespace
} // namespace bm
