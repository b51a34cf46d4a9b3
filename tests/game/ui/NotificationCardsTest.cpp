// The notification cards and their feed, built from the real card templates: lives and closes,
// the factory's durations, the feed layout in both orientations with held cards, pictures on
// cards, and the timer of lives too short for their pop-up.

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/DeviceLayout.h"
#include "game/ui/IndependentInformationInstance.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bm::test {
namespace {

using Type = InformationInstance::NotificationType;
using O = DeviceLayout::Orientation;

// Wraps a bare texture of w by h pixels, so a test can choose the proportions of a picture without
// loading an asset.
std::shared_ptr<Sprite> CardSprite(int w, int h) { return Sprite::Create(std::make_shared<Texture2D>(w, h), "test"); }

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the part even when it is
// scaled or turned. The cast is unchecked: the component has to sit on a RectTransform. Tests pass
// the result to Click and MoveTo as a pointer position.
glm::vec2 CardPartCentre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// Holds one manager with both real card templates under a feed at the top left of the canvas.
// Tests create cards through the manager, start their lives with Play and then step frames of a
// sixtieth of a second.
class NotificationCardsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        feedRect_ = AddRect("Feed", canvas(), {0, 0}, {0, 0});
        // Anchors and pivot all sit at the top left corner, so the offset below puts the feed 10
        // to the right of that corner and 10 beneath it.
        feedRect_->anchorMin = feedRect_->anchorMax = feedRect_->pivot = {0.0f, 1.0f};
        feedRect_->anchoredPosition = {10.0f, -10.0f};
        vertical_ = AddRect("Vertical", feedRect_, {0, 0}, {0, 0});
        feed_ = feedRect_->gameObject()->AddComponent<SpeechBubbleManager>();
        // The manager's references are filled in before the first step, because it is in that step
        // that it has to find the templates and hide them.
        feed_->verticalTransform.Reset(vertical_);
        GameObject* info = Instantiate("UI/Cards/InformationCard", feedRect_);
        GameObject* bubble = Instantiate("UI/Cards/SpeechBubble", feedRect_);
        ASSERT_TRUE(info && bubble);
        feed_->notificationPrefab.Reset(info->GetComponent<InformationInstance>());
        feed_->speechBubblePrefab.Reset(bubble->GetComponent<SpeechBubbleInstance>());
        Step();
        ASSERT_FALSE(info->activeSelf()) << "the manager hides its templates";
        ASSERT_FALSE(bubble->activeSelf());
    }
    // The providers are static and outlive the fixture. Without this reset a test that held the
    // device upright would hand its orientation on to the next one.
    void TearDown() override {
        DeviceLayout::SetProviders({}, {}, {});
        UIFixture::TearDown();
    }
    // Upright lets the second provider answer Portrait and the third LandscapeLeft; the feed has
    // to follow the portrait answer. With empty providers the feed runs sideways.
    void HoldUpright(bool upright) {
        if (upright) DeviceLayout::SetProviders({}, [] { return O::Portrait; }, [] { return O::LandscapeLeft; });
        else DeviceLayout::SetProviders({}, {}, {});
    }
    // Tests that follow a card over time call this after the factory; those that look only at how
    // a card was set up leave it out.
    static void Play(NotificationInstance* card) { card->StartRoutine(card->PlaySequence(nullptr)); }
    // Compares addresses and does not look into the card, so it may still be asked about a card
    // that has been destroyed.
    bool Live(NotificationInstance* card) const {
        for (const auto& c : feed_->instances)
            if (c.Get() == card) return true;
        return false;
    }
    // Steps until the card has left the feed (at most `seconds`); the seconds it took.
    float StepUntilGone(NotificationInstance* card, float seconds) {
        // A card that is already gone gives 0, and one that stays costs less than one step beyond
        // the limit. The result is exact to a step, hence the tolerances of one or more sixtieths
        // in the tests.
        double t0 = Time::time;
        while (Live(card) && Time::time - t0 < seconds) Step();
        return static_cast<float>(Time::time - t0);
    }
    InformationInstance* infoTemplate() const { return feed_->notificationPrefab.Get(); }

    RectTransform* feedRect_ = nullptr;
    RectTransform* vertical_ = nullptr;
    SpeechBubbleManager* feed_ = nullptr;
};

TEST_F(NotificationCardsTest, TheFactoryGivesEachKindItsLife) {
    struct Case {
        const char* what;
        // The call is deferred, so each card is made inside its own trace and is the newest in the
        // feed when it is checked.
        std::function<NotificationInstance*()> make;
        float duration;
        bool indefinite, okShown;
    };
    // The two cards that stay still carry a duration of 1. With a pop-up time of 0.5 that is just
    // the opening and the closing, 0.5 + 0.5; the indefinite flag is what holds them open in
    // between.
    const Case cases[] = {
        {"a timed notification lives three times its duration", [&] { return feed_->CreateTimedNotification("H", "C", 5, Type::Info, nullptr, true); }, 15, false, false},
        {"a cancelable timed notification its own", [&] { return feed_->CreateCancelableTimedNotification("H", "C", 5, Type::Warning, nullptr); }, 5, false, true},
        {"an actionable one its own", [&] { return feed_->CreateActionableCancelableTimedNotification("H", "C", 5, Type::Critical, nullptr, [] {}); }, 5, false, true},
        {"a tutorial stays, without OK", [&] { return feed_->CreateTutorialNotification("H", "C", Type::Info, nullptr); }, 1, true, false},
        {"an indefinite notification stays, with OK", [&] { return feed_->CreateIndefiniteNotification("H", "C", Type::Info, nullptr, {}); }, 1, true, true},
        {"a bubble its own", [&] { return feed_->CreateTimedBubble("Gerald", "Nice colours.", 5, nullptr); }, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotificationInstance* card = c.make();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->duration, c.duration);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->transform()->parent(), feedRect_);
        EXPECT_EQ(feed_->instances.front().Get(), card) << "newest first";
        // A bubble is not an InformationInstance, so the cast gives null and the last two columns
        // of its case go unread.
        if (auto* info = dynamic_cast<InformationInstance*>(card)) {
            EXPECT_EQ(info->indefinite, c.indefinite);
            EXPECT_EQ(info->okButton->gameObject()->activeSelf(), c.okShown);
        }
    }
    // No card was played or stepped, so all six are still in the feed.
    EXPECT_EQ(feed_->instances.size(), 6u);
}

TEST_F(NotificationCardsTest, ATimedCardOpensRestsClosesAndEndsAtItsDuration) {
    // The template is changed before the card is made, because the card takes these values from
    // it. With a linear curve the scale equals the elapsed share of the pop-up time, which the
    // checks below compute directly.
    infoTemplate()->popupTime = 0.5f;
    infoTemplate()->popupCurve = AnimationCurve::Linear(0, 0, 1, 1);
    InformationInstance* card = feed_->CreateCancelableTimedNotification("Sold", "Hills at noon has sold.", 3, Type::Info, nullptr);
    double t0 = Time::time;
    Play(card);
    RectTransform* bubble = card->popupBubble.Get();
    // No step has run yet: starting the routine carries it to its first wait at once, so the
    // closed scale is already applied.
    EXPECT_EQ(bubble->localScale.x, 0.0f);
    while (Live(card)) {
        Step();
        float t = static_cast<float>(Time::time - t0);
        // Once the card has left the feed its widgets may be gone, so the end is checked and the
        // loop left before they are read again.
        if (!Live(card)) {
            EXPECT_GE(t, 3.0f - 1e-4f) << "ends at the first step at or after its duration";
            EXPECT_LT(t, 3.0f + 1.0f / 60.0f);
            break;
        }
        // With a duration of 3 and a pop-up time of 0.5 the card opens until 0.5, rests until 2.5
        // and closes until 3. At t = 0.25 and again at t = 2.75 the scale is 0.5.
        float s = bubble->localScale.x;
        if (t <= 0.5f) EXPECT_NEAR(s, t / 0.5f, 1e-3f) << t;
        else if (t <= 2.5f) EXPECT_NEAR(s, 1.0f, 1e-3f) << t;
        else EXPECT_NEAR(s, (3.0f - t) / 0.5f, 1e-3f) << t;
        // The timer takes 3 - 2 * 0.5 = 2 seconds but counts from the start of the life, not from
        // the end of the opening. At t = 1 both rings are half full, and at t = 2 the timer is
        // through while the card still rests until 2.5.
        EXPECT_NEAR(card->radial->fillAmount(), 1.0f - std::clamp(t / 2.0f, 0.0f, 1.0f), 1e-4f);
        EXPECT_NEAR(card->darkRadial->fillAmount(), std::clamp(t / 2.0f, 0.0f, 1.0f), 1e-4f);
    }
    // The card's object can outlast its place in the feed by a frame, so one more step passes
    // before the children are counted.
    Step();
    EXPECT_TRUE(feed_->instances.empty());
    EXPECT_EQ(feedRect_->childCount(), 3) << "the card's object is destroyed; the templates and the vertical feed stay";
}

TEST_F(NotificationCardsTest, IndefiniteAndCancelledCardsCloseOnlyWhenCancelled) {
    infoTemplate()->popupTime = 0.5f;
    InformationInstance* tutorial = feed_->CreateTutorialNotification("Your first customer", "Tap Details.", Type::Info, nullptr);
    InformationInstance* timed = feed_->CreateTimedNotification("Fame", "Punks talk about you.", 4, Type::Info, nullptr, true);
    SpeechBubbleInstance* bubble = feed_->CreateTimedBubble("Vex", "LOUD.", 10, nullptr);
    Play(tutorial);
    Play(timed);
    Play(bubble);
    // The tutorial does not leave, so this runs the full 20 seconds, past the 3 * 4 = 12 of the
    // timed card and the 10 of the bubble.
    StepUntilGone(tutorial, 20.0f);
    EXPECT_TRUE(Live(tutorial)) << "still there after 20 s";
    EXPECT_FALSE(Live(timed)) << "12 s were up";
    EXPECT_FALSE(Live(bubble));

    tutorial->Cancel();
    float closing = StepUntilGone(tutorial, 2.0f);
    EXPECT_NEAR(closing, 0.5f, 1.5f / 60.0f) << "the interrupted close takes the pop-up time";

    timed = feed_->CreateTimedNotification("Fame", "Punks talk about you.", 4, Type::Info, nullptr, true);
    Play(timed);
    // One second brings the card to rest, well inside its 12 seconds, so the time measured next is
    // that of the cancelled close alone.
    Step(60);
    feed_->CancelAll();
    EXPECT_NEAR(StepUntilGone(timed, 2.0f), 0.5f, 1.5f / 60.0f);
    EXPECT_TRUE(feed_->instances.empty());
}

TEST_F(NotificationCardsTest, ACancelledBubbleGoesStraightIntoItsClosing) {
    SpeechBubbleInstance* opening = feed_->CreateTimedBubble("Lady Fairweather", "Almost art.", 4, nullptr);
    Play(opening);
    EXPECT_FALSE(opening->worldBubble->gameObject()->activeSelf()) << "the world bubble is hidden on the first step";
    Step(6); // still opening
    opening->Cancel();
    const float popupTime = opening->popupTime;
    // Cancelling moves the start back until the elapsed time is the duration less the pop-up time,
    // which is where closing begins. With a pop-up time of 0.35 and a cancel 0.1 s into the life,
    // the start moves to 0.1 - 4 + 0.35 = -3.55, and the card ends at 0.45.
    EXPECT_FLOAT_EQ(opening->startTime, static_cast<float>(Time::time) - 4.0f + popupTime);
    EXPECT_NEAR(StepUntilGone(opening, 2.0f), popupTime, 1.5f / 60.0f);

    SpeechBubbleInstance* closing = feed_->CreateTimedBubble("Vex", "Bye.", 4, nullptr);
    Play(closing);
    Step(228); // 3.8 s: already closing
    // The formula above would give a later start here: with a pop-up time of 0.35 it is 3.8 - 4 +
    // 0.35 = 0.15 after the real one. Taking it would throw the closing back to its beginning, so
    // the earlier start wins and the remaining 0.2 s run out.
    float start = closing->startTime;
    closing->Cancel();
    EXPECT_EQ(closing->startTime, start) << "an earlier start is kept";
    EXPECT_NEAR(StepUntilGone(closing, 2.0f), 0.2f, 1.5f / 60.0f);
}

TEST_F(NotificationCardsTest, OkClosesTheCardUnlessItHasAnAction) {
    int actions = 0;
    InformationInstance* withAction = feed_->CreateActionableCancelableTimedNotification("A critic is coming", "Hang your best work.", 30, Type::Critical, nullptr,
                                                                                         [&] { ++actions; });
    Play(withAction);
    // The card has to be open before its button is located, since the button's corners follow the
    // scale of the pop-up.
    Step(60);
    Click(CardPartCentre(withAction->okButton.Get()).x, CardPartCentre(withAction->okButton.Get()).y);
    // A whole second gives a close that was started by mistake time to finish, so the card would
    // be missing from the feed below.
    Step(60);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Live(withAction)) << "only the action runs";
    EXPECT_FALSE(withAction->canceled);

    InformationInstance* plain = feed_->CreateCancelableTimedNotification("Rent is due", "The bills come at 21:00.", 30, Type::Warning, nullptr);
    Play(plain);
    Step(60);
    glm::vec2 ok = CardPartCentre(plain->okButton.Get());
    Click(ok.x, ok.y);
    EXPECT_TRUE(plain->canceled);
    const float popupTime = plain->popupTime;
    // The click runs frames of its own, as the flag is already set when it returns. Part of the
    // close may be over before the measuring starts, hence the wider tolerance of 2.5 steps.
    EXPECT_NEAR(StepUntilGone(plain, 2.0f), popupTime, 2.5f / 60.0f);
    EXPECT_TRUE(Live(withAction));
}

TEST_F(NotificationCardsTest, ThePointerHoldsACancelableCard) {
    InformationInstance* card = feed_->CreateCancelableTimedNotification("Rent is due", "The bills come at 21:00.", 30, Type::Warning, nullptr);
    Play(card);
    Step(60);
    glm::vec2 centre = CardPartCentre(card->popupBubble.Get());
    MoveTo(centre.x, centre.y);
    Step();
    EXPECT_TRUE(card->IsBeingHeld);
    // This point is at the far right of the canvas, away from the feed at its left edge, so the
    // pointer leaves the card.
    MoveTo(790, 10);
    Step();
    EXPECT_FALSE(card->IsBeingHeld);
}

TEST_F(NotificationCardsTest, DetailsUnfoldTheBoxToItsTextAndHideTheHintForGood) {
    InformationInstance* card = feed_->CreateIndefiniteNotification("Your first customer",
                                                                    "Customers walk in, look at your paintings and judge each one by their own taste. "
                                                                    "A customer who likes a painting bids for it.",
                                                                    Type::Info, nullptr, {});
    Play(card);
    Step(60);
    RectTransform* hint = card->hintArrow.Get();
    RectTransform* box = card->ExpansionBox();
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    // The box is folded by its x scale and not by being switched off. At scale 0 it adds nothing
    // to the card's width, which is then that of the bubble alone.
    EXPECT_EQ(box->localScale.x, 0.0f);
    float folded = card->width();
    EXPECT_FLOAT_EQ(folded, card->popupBubble->size().x);

    // The same point is clicked again later to fold the box, so the button must not move when the
    // box opens.
    glm::vec2 details = CardPartCentre(card->expandButton.Get());
    Click(details.x, details.y);
    Step(60);
    EXPECT_TRUE(card->isExpanded);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_NEAR(card->expansion, 1.0f, 1e-3f);
    float text = card->content->preferredHeight();
    EXPECT_GT(text, 40.0f) << "the text wraps to several lines";
    // The box grows with its text but does not shrink below minHeight. If the base were 60 and the
    // text 100, a minimum of 120 would give 160, and a minimum of 200 would give 200.
    EXPECT_FLOAT_EQ(box->size().y, std::max(card->minHeight, card->baseHeight + text));
    EXPECT_GE(card->content->rectTransform()->size().y, text) << "the whole text fits in the box";
    // An unfolded card is as wide as the bubble, the box and the offset between them together,
    // while its height is that of the box.
    EXPECT_NEAR(card->width(), folded + box->size().x + box->anchoredPosition.x, 0.5f);
    EXPECT_NEAR(card->height(), box->size().y, 0.5f);

    Click(details.x, details.y);
    Step(60);
    EXPECT_FALSE(card->isExpanded);
    EXPECT_NEAR(card->expansion, 0.0f, 1e-3f);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "folding does not bring the hint back";
    // Hiding lasts through unfolding and folding; an explicit call brings the arrow back.
    card->Hint();
    EXPECT_TRUE(hint->gameObject()->activeSelf());
}

TEST_F(NotificationCardsTest, ThePictureKeepsItsAspectAndALandscapeOneIsTurnedBack) {
    struct Case {
        int w, h;
        bool portrait;
        glm::vec3 scale;
        glm::quat rotation;
    };
    const glm::quat none(1, 0, 0, 0);
    const glm::quat turnedBack = glm::inverse(Transform::EulerToQuat({0, 0, -90})); // a landscape painting's turn, undone
    // The shorter side keeps scale 1 and the longer one grows by the ratio: 200 x 100 gives 2 in
    // x, 448 x 576 gives 576 / 448, about 1.29, in y. The last picture is taller than wide
    // although it is a landscape, because its texture holds the painting turned; the scale follows
    // the texture and the rotation sets it upright.
    const Case cases[] = {
        {200, 100, true, {2, 1, 1}, none},
        {100, 200, true, {1, 2, 1}, none},
        {64, 64, true, {1, 1, 1}, none},
        {448, 576, false, {1, 576.0f / 448.0f, 1}, turnedBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.portrait ? " portrait" : " landscape"));
        auto sprite = CardSprite(c.w, c.h);
        InformationInstance* card = feed_->CreateTimedNotification("Sold", "", 2, Type::Info, sprite, c.portrait);
        Image* picture = card->contentContextImage.Get();
        EXPECT_TRUE(picture->gameObject()->activeSelf());
        EXPECT_EQ(picture->sprite, sprite);
        EXPECT_NEAR(glm::length(picture->transform()->localScale - c.scale), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 and not the components one by one.
        EXPECT_NEAR(std::abs(glm::dot(picture->transform()->localRotation, c.rotation)), 1.0f, 1e-5f);
        EXPECT_FALSE(card->hintArrow->gameObject()->activeSelf()) << "a timed card shows no hint";
    }
    InformationInstance* bare = feed_->CreateTimedNotification("Fame", "", 2, Type::Warning, nullptr, true);
    EXPECT_FALSE(bare->contentContextImage->gameObject()->activeSelf()) << "no picture, no empty plate";
    // The comparison is by pointer, so it relies on repeated loads of one path giving the same
    // sprite.
    EXPECT_EQ(bare->notificationTypeImage->sprite, Sprite::Load("UI/AlertImage"));
    EXPECT_EQ(InformationInstance::TypeSprite(Type::Info), Sprite::Load("UI/TooltipImage"));
    EXPECT_EQ(InformationInstance::TypeSprite(Type::Critical), Sprite::Load("UI/NotificationImage"));
}

TEST_F(NotificationCardsTest, ABubbleShowsThePaintingInTheFrameOfItsOrientation) {
    auto texture = std::make_shared<Texture2D>(4, 6);
    SpeechBubbleInstance* bubble = feed_->CreateTimedBubble("Vex", "Rough and fast.", 4, Sprite::Load("UI/Cards/Demo/Punk"));
    EXPECT_EQ(bubble->authorFields.front()->text, "Vex");
    EXPECT_EQ(bubble->contentBoxes.front()->text, "Rough and fast.");
    EXPECT_EQ(bubble->authorImage->sprite, Sprite::Load("UI/Cards/Demo/Punk"));
    EXPECT_FALSE(bubble->circlePaintingImage->gameObject()->activeSelf()) << "no painting yet";
    // Both passes use the same bubble, so the portrait pass also has to undo what the landscape
    // pass left: the frame that was shown and the turn of the thumbnail.
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        bubble->SetPainting(texture, portrait);
        RawImage* thumb = bubble->circlePaintingImage.Get();
        EXPECT_TRUE(thumb->gameObject()->activeSelf());
        EXPECT_EQ(thumb->texture, texture);
        // The painting goes into the image of its own orientation, and the frame to show or hide
        // is that image's parent, as the next two checks expect.
        EXPECT_EQ((portrait ? bubble->paintingImage : bubble->landscapeImage)->texture, texture);
        EXPECT_EQ(bubble->paintingImage->gameObject()->ParentObject()->activeSelf(), portrait);
        EXPECT_EQ(bubble->landscapeImage->gameObject()->ParentObject()->activeSelf(), !portrait);
        // A turn of +90 degrees is the inverse of the -90 of a landscape painting, so the
        // thumbnail is set upright just as the picture on a notification is.
        glm::quat expected = portrait ? glm::quat(1, 0, 0, 0) : Transform::EulerToQuat({0, 0, 90});
        EXPECT_NEAR(std::abs(glm::dot(thumb->transform()->localRotation, expected)), 1.0f, 1e-5f);
    }
}

TEST_F(NotificationCardsTest, AFeedRunsSidewaysOrDownwardsAndHeldCardsKeepTheirPlaces) {
    SpeechBubbleInstance* oldest = feed_->CreateTimedBubble("A", "First.", 30, nullptr);
    SpeechBubbleInstance* middle = feed_->CreateTimedBubble("B", "Second.", 30, nullptr);
    SpeechBubbleInstance* newest = feed_->CreateTimedBubble("C", "Third.", 30, nullptr);
    for (auto* b : {oldest, middle, newest}) Play(b);
    // All three must be fully open before they are measured, because a card's width and height
    // follow its scale. The whole test takes about five seconds, so none of the 30-second lives
    // runs out.
    Step(60);
    const float w = newest->width(), h = newest->height(), gap = feed_->feedBubbleSpacing;
    EXPECT_FLOAT_EQ(w, newest->popupBubble->size().x) << "fully open: scale 1";

    struct Case {
        const char* what;
        bool upright;
        float extent;
    };
    for (const Case& c : {Case{"landscape: sideways", false, w}, Case{"upright: downwards", true, h}}) {
        SCOPED_TRACE(c.what);
        HoldUpright(c.upright);
        // The pass before this one left the middle card held, and a held card keeps its target, so
        // it is released to find its regular place again.
        for (auto* b : {oldest, middle, newest}) b->IsBeingHeld = false;
        Step(120);
        RectTransform* parent = c.upright ? vertical_ : feedRect_;
        for (auto* b : {oldest, middle, newest}) EXPECT_EQ(b->transform()->parent(), parent);
        if (!c.upright) {
            EXPECT_EQ(vertical_->childCount(), 0);
        }
        // The newest card sits at 0 and each older one lies a card and a gap further on. With an
        // extent of 100 and a gap of 10 the targets are 0, -110 and -220. They are negative in
        // both orientations; a sideways feed shows them with the sign turned.
        EXPECT_FLOAT_EQ(newest->feedDisplayTargetX, 0.0f);
        EXPECT_FLOAT_EQ(middle->feedDisplayTargetX, -(c.extent + gap));
        EXPECT_FLOAT_EQ(oldest->feedDisplayTargetX, -2.0f * (c.extent + gap));
        // The cards have arrived: sideways along +x, downwards along -y.
        glm::vec2 p = middle->popupBubble->anchoredPosition;
        if (c.upright) EXPECT_NEAR(p.y, -(c.extent + gap), 0.5f);
        else EXPECT_NEAR(p.x, c.extent + gap, 0.5f);
        // The other axis must be exactly 0, so nothing of the sideways path may remain once the
        // feed has turned downwards.
        EXPECT_EQ(c.upright ? p.x : p.y, 0.0f);

        // The pointer rests on the middle card where it stands; the next card stacks on from there.
        middle->IsBeingHeld = true;
        // The older card is stacked from the held card's actual place: with an extent of 100 and a
        // gap of 10 it goes to -(100 + 30 + 10) = -140 instead of -220. The newest card lies
        // before the held one and stays at 0.
        middle->feedDisplayTargetX = -30.0f;
        Step();
        EXPECT_FLOAT_EQ(middle->feedDisplayTargetX, -30.0f);
        EXPECT_FLOAT_EQ(newest->feedDisplayTargetX, 0.0f);
        EXPECT_FLOAT_EQ(oldest->feedDisplayTargetX, -(c.extent + 30.0f + gap));
    }
    HoldUpright(false);
    Step();
    EXPECT_EQ(vertical_->childCount(), 0) << "turned back, the cards return under the manager";
    EXPECT_EQ(oldest->transform()->parent(), feedRect_);
}

TEST_F(NotificationCardsTest, AnInterruptedCloseInASidewaysFeedMovesOnlyVertically) {
    InformationInstance* card = feed_->CreateCancelableTimedNotification("Rent is due", "Soon.", 30, Type::Warning, nullptr);
    Play(card);
    Step(60);
    RectTransform* bubble = card->popupBubble.Get();
    // The bubble stands at 120 while its feed target of -300 would draw it to x = 300. If the
    // close still followed the feed, x would change within the three steps below.
    bubble->anchoredPosition = {120.0f, 40.0f};
    card->feedDisplayTargetX = -300.0f;
    card->IsBeingHeld = true;
    card->Cancel();
    Step(3);
    EXPECT_EQ(bubble->anchoredPosition.x, 120.0f);
    EXPECT_LT(bubble->anchoredPosition.y, 40.0f);
}

// A life as long as the opening and closing together, or shorter, has no time left for the
// timer to run through: the timer reads as complete, and nothing becomes NaN.
TEST_F(NotificationCardsTest, ALifeTooShortForItsPopupShowsACompleteTimerWithoutNaN) {
    // The arguments are the time elapsed and the length of the phase. A length of zero or less
    // counts as complete, which also covers 0 / 0, where a plain division would give NaN.
    EXPECT_FLOAT_EQ(NotificationInstance::PhaseFraction(1.0f, 4.0f), 0.25f);
    EXPECT_FLOAT_EQ(NotificationInstance::PhaseFraction(0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(NotificationInstance::PhaseFraction(0.3f, -0.2f), 1.0f);
    EXPECT_FLOAT_EQ(NotificationInstance::PhaseFraction(0.0f, 0.0f), 1.0f);

    struct Case {
        const char* what;
        float popupTime, duration;
        bool bubble;
    };
    // The time left for the timer is the duration less twice the pop-up time: 0, -0.3 and 0 for
    // the notices, 0 and -0.3 for the bubbles.
    const Case cases[] = {
        {"notice: duration twice the pop-up", 0.5f, 1.0f, false},
        {"notice: shorter than twice the pop-up", 0.5f, 0.7f, false},
        {"notice: no pop-up time at all", 0.0f, 0.0f, false},
        {"bubble: duration twice the pop-up", 0.35f, 0.7f, true},
        {"bubble: shorter than twice the pop-up", 0.35f, 0.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotificationInstance* card;
        if (c.bubble) {
            feed_->speechBubblePrefab->popupTime = c.popupTime;
            card = feed_->CreateTimedBubble("A", "B", c.duration, nullptr);
        } else {
            infoTemplate()->popupTime = c.popupTime;
            card = feed_->CreateCancelableTimedNotification("A", "B", c.duration, Type::Info, nullptr);
        }
        Play(card);
        int steps = 0;
        // The longest life here is one second, or about 60 steps, so the limit of 200 is reached
        // only by a card that does not end. The checks come before the step, so the state straight
        // after Play is covered too.
        while (Live(card) && steps < 200) {
            RectTransform* bubble = card->popupBubble.Get();
            EXPECT_EQ(card->radial->fillAmount(), 0.0f);
            EXPECT_EQ(card->darkRadial->fillAmount(), 1.0f);
            EXPECT_TRUE(std::isfinite(bubble->anchoredPosition.x) && std::isfinite(bubble->anchoredPosition.y));
            EXPECT_TRUE(std::isfinite(bubble->localScale.x) && std::isfinite(card->expansion));
            Step();
            ++steps;
        }
        EXPECT_FALSE(Live(card));
    }
    // The indefinite card of the default pop-up time has exactly such a life.
    infoTemplate()->popupTime = 0.5f;
    InformationInstance* tutorial = feed_->CreateTutorialNotification("A", "B", Type::Info, nullptr);
    Play(tutorial);
    Step(30);
    EXPECT_EQ(tutorial->darkRadial->fillAmount(), 1.0f);
    EXPECT_TRUE(std::isfinite(tutorial->popupBubble->anchoredPosition.y));
}

TEST_F(NotificationCardsTest, AnIndependentCardPlaysOnItsOwn) {
    GameObject* go = Instantiate("UI/Cards/InformationCard", canvasRect());
    ASSERT_NE(go, nullptr);
    // Swap the template's card for an independent one with the same widgets.
    auto* base = go->GetComponent<InformationInstance>();
    auto* card = go->AddComponent<IndependentInformationInstance>();
    // The new component starts without widgets, so they are taken over while the old one still
    // exists.
    card->popupBubble = base->popupBubble;
    card->radial = base->radial;
    card->darkRadial = base->darkRadial;
    card->popupCurve = base->popupCurve;
    card->header = base->header;
    // The old card goes at once and not at the end of a frame, so that two cards do not drive the
    // same widgets.
    Object::DestroyImmediate(base);
    card->Setup("Welcome", "", Type::Info, nullptr, true, 1.5f, false);
    card->autoExpand = true;
    int completed = 0;
    card->onComplete = [&] { ++completed; };
    // Nothing here calls Play; the card has to begin its life by itself within these two steps.
    Step(2);
    EXPECT_FALSE(card->isExpanded) << "no auto-expansion";
    EXPECT_GT(card->popupBubble->localScale.x, 0.0f) << "its life began with its first frame";
    // A life of 1.5 seconds is 90 steps and 102 have run by now, so the callback is due, and it
    // must have come exactly once.
    Step(100);
    EXPECT_EQ(completed, 1);
}

TEST_F(NotificationCardsTest, ThePanelRegistryNamesTheFeedAndTheBidAndBillsLayoutsLoad) {
    // The reference names a child that the document lists after the component pointing to it, so
    // it can be resolved only once the objects below the root exist.
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Root", "transform": {"type": "RectTransform"},
        "components": [{"type": "UISystem", "speechManager": {"ref": "Root/Feed", "component": "SpeechBubbleManager"}}],
        "children": [{"name": "Feed", "transform": {"type": "RectTransform"}, "components": [{"type": "SpeechBubbleManager"}]}]}]})");
    auto loaded = SceneLoader::LoadSceneJson(doc, "feed.json", nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    UISystem* ui = loaded->front()->GetComponent<UISystem>();
    ASSERT_NE(ui->speechManager.Get(), nullptr);
    EXPECT_EQ(ui->speechManager->gameObject()->name, "Feed");
    for (const char* layout : {"UI/Cards/BidCard", "UI/Cards/BillsCard"}) EXPECT_NE(Instantiate(layout, canvasRect()), nullptr) << layout;
}

} // namespace
} // namespace bm::test
