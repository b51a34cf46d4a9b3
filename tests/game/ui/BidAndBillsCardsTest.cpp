// The bid and bills cards from their real templates: the offer's randomisation and haggling,
// the answers and the card's one completion, the audible bid, the bills card's life, and a
// progress bar on a life too short for its pop-up.

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/BidInstance.h"
#include "game/ui/BillsInstance.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISoundScript.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bm::test {
namespace {

// Corners 0 and 2 are diagonally opposite, so their average is the centre: (10, 20) and (30, 60)
// give (20, 40). The component must sit on a RectTransform, because the cast is unchecked.
glm::vec2 BidPartCentre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// Builds a feed on the test canvas with card instances from the real templates as its prefabs.
// Tests create cards through the feed, start their life and advance frames with Step.
class BidAndBillsCardsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Put on the canvas before any card exists; the audibility test later reads its list of
        // live bids from here.
        canvas()->gameObject()->AddComponent<UISoundScript>();
        RectTransform* feedRect = AddRect("Feed", canvas(), {0, 0}, {0, 0});
        // Anchors and pivot are all at the top left corner, so the feed's position is measured
        // from there.
        feedRect->anchorMin = feedRect->anchorMax = feedRect->pivot = {0.0f, 1.0f};
        feed = feedRect->gameObject()->AddComponent<SpeechBubbleManager>();
        GameObject* bid = Instantiate("UI/Cards/BidCard", feedRect);
        GameObject* bills = Instantiate("UI/Cards/BillsCard", feedRect);
        // Stops here if a template fails to load, since the lines below dereference both.
        ASSERT_TRUE(bid && bills);
        feed->bidPrefab.Reset(bid->GetComponent<BidInstance>());
        feed->billsPrefab.Reset(bills->GetComponent<BillsInstance>());
        ASSERT_TRUE(feed->bidPrefab && feed->billsPrefab);
        Step();
    }
    // A live bid card for `offer`, its life started; `finished` counts its completions.
    BidInstance* Bid(int32_t offer, float duration = 36.0f, bool portrait = true) {
        // The callback copies the verdict out at the moment of completion, so tests can check it
        // after the card has closed.
        BidInstance* card = feed->CreateTimedBid("Nora", "Lovely. Above the sofa it goes.", nullptr, painting, portrait, duration, offer,
                                                 [this](BidInstance* c) {
                                                     ++finished;
                                                     lastAccepted = c->accepted;
                                                     return c->accepted;
                                                 });
        // Creating a card does not start its life. Until this coroutine runs, the offer is not
        // randomised and no time-out is counted.
        card->StartRoutine(card->PlaySequence(nullptr));
        return card;
    }
    // Sends a real click at the widget's centre instead of calling its handler, so a button that
    // is not interactable stays without effect.
    void ClickOn(Component* widget) {
        glm::vec2 p = BidPartCentre(widget);
        Click(p.x, p.y);
    }

    SpeechBubbleManager* feed = nullptr;
    std::shared_ptr<Texture2D> painting = std::make_shared<Texture2D>(8, 10);
    int finished = 0;
    bool lastAccepted = false;
};

TEST(BidOffers, RoundingOfTheRandomisedRaisedAndLoweredOffers) {
    struct Case {
        int32_t (*op)(int32_t, float);
        int32_t bid;
        float u;
        int32_t expected;
    };
    // Each rule treats fractions differently. Randomised: 101 × 0.95 = 95.95 gives 96. Raised: the
    // results are one above the whole part, so 7 × 1.01 = 7.07 gives 8 and even an exact 101 gives
    // 102. Lowered: the fraction is dropped, so 9 × 0.75 = 6.75 gives 6.
    const Case cases[] = {
        {BidInstance::RandomisedBid, 100, 0.9f, 90},  {BidInstance::RandomisedBid, 100, 1.1f, 110}, {BidInstance::RandomisedBid, 101, 0.95f, 96},
        {BidInstance::RaisedBid, 100, 1.01f, 102},    {BidInstance::RaisedBid, 100, 1.2f, 121},     {BidInstance::RaisedBid, 7, 1.01f, 8},
        {BidInstance::LoweredBid, 100, 0.7f, 70},     {BidInstance::LoweredBid, 100, 1.0f, 100},    {BidInstance::LoweredBid, 9, 0.75f, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(c.op(c.bid, c.u), c.expected) << c.bid << " × " << c.u;
}

TEST_F(BidAndBillsCardsTest, TheShownOfferIsTheBidUntilTheLifeStartsThenItIsRandomised) {
    // Created without starting its life, so the text still shows the given 100. The empty callback
    // is enough, as this card is not brought to an end here.
    BidInstance* card = feed->CreateTimedBid("Nora", "Lovely.", nullptr, painting, false, 36.0f, 100, {});
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->autoExpand);
    EXPECT_EQ(card->formatString, "{0}€");
    EXPECT_EQ(card->bid->text, "100€");
    EXPECT_EQ(card->circlePaintingImage->texture, painting);
    EXPECT_EQ(card->landscapeImage->texture, painting) << "a sideways painting goes into the sideways frame";
    // The upright picture sits inside a frame object, and it is that parent which is switched off.
    EXPECT_FALSE(card->paintingImage->transform()->parent()->gameObject()->activeSelf());
    // The factor is random, so several cards are drawn and only the range is checked: 100 may
    // become 90 to 110, both included. Each is cancelled before the next.
    for (int i = 0; i < 20; ++i) {
        BidInstance* b = Bid(100);
        Step();
        EXPECT_GE(b->bidAmount, 90);
        EXPECT_LE(b->bidAmount, 110);
        EXPECT_EQ(b->bid->text, std::to_string(b->bidAmount) + "€");
        b->Cancel();
    }
}

TEST_F(BidAndBillsCardsTest, HagglingRaisesWhileLuckyAndTwoFailuresEndIt) {
    BidInstance* card = Bid(100);
    Step(30);
    // Starting the life randomised the offer, so it is set back to 100 to make the amounts below
    // exact.
    card->bidAmount = 100;
    int successes = 0, failures = 0;
    card->OnHaggleSuccess.Add([&] { ++successes; });
    card->OnHaggleFail.Add([&] { ++failures; });
    // The first argument is the roll against the success rate, the second the factor for the
    // offer. 100 × 1.1 = 110 is raised to 111, and the success cuts the rate from 0.9 to 0.9 × 0.8
    // = 0.72.
    card->Haggle(0.5f, 1.1f); // below 0.9: raised
    EXPECT_EQ(card->bidAmount, 111);
    EXPECT_FLOAT_EQ(card->initalSuccessRate, 0.72f);
    // 111 × 0.9 = 99.9 is cut to 99.
    card->Haggle(0.8f, 0.9f); // not below 0.72: lowered
    EXPECT_EQ(card->bidAmount, 99);
    EXPECT_TRUE(card->haggleButton->interactable) << "one failure";
    // A success after a failure: the new rate of 0.576 is 0.72 × 0.8, so the failure in between
    // left the rate alone.
    card->Haggle(0.1f, 1.2f);
    EXPECT_FLOAT_EQ(card->initalSuccessRate, 0.576f);
    card->Haggle(0.99f, 0.7f);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(failures, 2);
    // Four haggles were made, yet this reads 2, so it is not a count of all attempts.
    EXPECT_EQ(card->nHaggles, 2);
    EXPECT_FALSE(card->haggleButton->interactable) << "two failures, however many successes";
    const int32_t offer = card->bidAmount;
    // Clicked through the UI, because calling Haggle directly would bypass the disabled button.
    ClickOn(card->haggleButton.Get());
    EXPECT_EQ(card->bidAmount, offer) << "a third press is impossible";
}

TEST_F(BidAndBillsCardsTest, EveryEndCallsTheCompletionOnceAndOnlyAcceptingBuys) {
    enum class End { Accept, Reject, TimeOut, Cancel };
    for (End end : {End::Accept, End::Reject, End::TimeOut, End::Cancel}) {
        // Reset for each ending, so a count of 1 also proves that lastAccepted was set in this
        // round and is not left over from the one before.
        finished = 0;
        BidInstance* card = Bid(120, 3.0f);
        // Lets the card finish popping up before it is clicked, while staying well inside its 3 s
        // life.
        Step(40);
        if (end == End::Accept) ClickOn(card->acceptButton.Get());
        if (end == End::Reject) ClickOn(card->denyButton.Get());
        if (end == End::Cancel) feed->CancelAll();
        // 240 frames are 4 s, longer than the whole life. The time-out case, which takes no action
        // above, ends by itself here, and the others have time to close.
        Step(4 * 60);
        EXPECT_EQ(finished, 1) << static_cast<int>(end);
        EXPECT_EQ(lastAccepted, end == End::Accept) << static_cast<int>(end);
        EXPECT_TRUE(feed->instances.empty()) << "the card has closed";
    }
}

TEST_F(BidAndBillsCardsTest, OnlyTheOldestLiveBidIsAudible) {
    auto withSound = [](BidInstance* card) {
        card->bidSource.Reset(card->gameObject()->AddComponent<AudioSource>());
        return card;
    };
    BidInstance* older = withSound(Bid(50));
    // A frame between the two cards lets the older one register first; the order of the list
    // decides who is heard.
    Step();
    BidInstance* newer = withSound(Bid(60));
    Step(2);
    auto* sounds = canvas()->gameObject()->GetComponent<UISoundScript>();
    ASSERT_EQ(sounds->bidBubbles.size(), 2u);
    EXPECT_EQ(sounds->bidBubbles.front().Get(), older);
    EXPECT_FLOAT_EQ(older->bidSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(newer->bidSource->volume, 0.0f);
    // Destroyed outright rather than answered, so the list must also drop a card that never
    // completed. The next steps let the removal and the new volume take effect.
    Object::Destroy(older->gameObject());
    Step(2);
    ASSERT_EQ(sounds->bidBubbles.size(), 1u);
    EXPECT_FLOAT_EQ(newer->bidSource->volume, 1.0f);
}

TEST_F(BidAndBillsCardsTest, ALifeShorterThanItsPopUpFillsTheProgressBarWithoutDividingByZero) {
    for (float duration : {0.8f, 0.5f}) { // life − 2 × pop-up: 0, then below 0
        BidInstance* card = Bid(40, duration);
        Step();
        // With a pop-up of 0.4 s, a life of 0.8 s leaves 0 and one of 0.5 s leaves -0.3 s to
        // divide by. Both must give exactly 0, not infinity or a negative share.
        const float delta = card->progressBar->delta();
        EXPECT_TRUE(std::isfinite(delta)) << duration;
        EXPECT_FLOAT_EQ(delta, 0.0f) << duration;
        card->Cancel();
        Step(60);
    }
}

TEST_F(BidAndBillsCardsTest, TheBillsCardShowsTheDayAndLivesTwiceItsDuration) {
    // A duration of 1 s is passed in, and the card stores 2 s.
    BillsInstance* card = feed->CreateTimedBills("Economy", "-35", "265", 1.0f, BillsInstance::NotificationType::Warning, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->duration, 2.0f);
    EXPECT_EQ(card->header->text, "Economy");
    EXPECT_EQ(card->balanceText->text, "-35");
    EXPECT_EQ(card->moneyLeftText->text, "265");
    EXPECT_FALSE(card->contentContextImage->gameObject()->activeSelf()) << "no picture";
    card->StartRoutine(card->PlaySequence(nullptr));
    // At 60 frames a second, 100 frames are about 1.67 s, just short of the 2 s life. The 40 after
    // them bring it to about 2.33 s, by which time the card must have left the feed.
    Step(100);
    EXPECT_EQ(feed->instances.size(), 1u) << "still open after 1.7 s";
    Step(40);
    EXPECT_TRUE(feed->instances.empty());
}

} // namespace
} // namespace bm::test
