// Notification cards in the real game, headless: the cards demo scene's feed, and a card over
// the easel's canvas, which the brush must not paint through.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/painting/CanvasPainter.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <optional>

namespace bm::test {
namespace {

// Averages two opposite corners: (416, 34) and (864, 610) give (640, 322). The result is used
// directly as a pointer position. The cast is unchecked, so `c` must sit on an object with a
// RectTransform.
glm::vec2 CardWidgetCentre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// Counts each pixel that is not exactly opaque white, the colour of an unpainted canvas here; a
// change in alpha alone counts as paint too.
int CountPaintedPixels(const std::vector<Color32>& layer) {
    int n = 0;
    for (const Color32& c : layer) n += c == Color32{255, 255, 255, 255} ? 0 : 1;
    return n;
}

class CardsTest : public ::testing::Test {
protected:
    void Boot(const std::string& scene) {
        EnsureRenderContext();
        // Fixed before the game boots, because the tests press and place things at pixel positions
        // that fit this size.
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = scene});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
    }
    // The game has to go first, while the renderer still exists. Left to the fixture's destructor,
    // it would outlive the Shutdown below.
    void TearDown() override {
        game.reset();
        Renderer::Shutdown();
    }
    // Press and release each get a step of their own, so the UI sees the pointer down in one frame
    // and up in the next.
    void Click(glm::vec2 p) {
        game->Press(p.x, p.y);
        game->Step();
        game->Release();
        game->Step();
    }
    // The live card whose header (or speaker) is `title`, or null.
    NotificationInstance* Card(SpeechBubbleManager* feed, const std::string& title) {
        // Expired cards leave null references, which both casts turn into null and pass over. An
        // information card is matched by its header, a bubble by its first author field, and the
        // first match in the feed's order wins.
        for (const auto& ref : feed->instances) {
            if (auto* info = dynamic_cast<InformationInstance*>(ref.Get()); info && info->header->text == title) return info;
            if (auto* bubble = dynamic_cast<SpeechBubbleInstance*>(ref.Get()); bubble && bubble->authorFields.front()->text == title) return bubble;
        }
        return nullptr;
    }
    std::optional<TestGame> game;
};

TEST_F(CardsTest, TheDemoFeedPopsStacksUnfoldsAndExpires) {
    Boot("cardsdemo");
    auto* feed = FindObjectOfType<SpeechBubbleManager>();
    ASSERT_NE(feed, nullptr);
    game->StepSeconds(7.0f);
    auto* critic = dynamic_cast<InformationInstance*>(Card(feed, "A critic is coming"));
    auto* rent = dynamic_cast<InformationInstance*>(Card(feed, "Rent is due tonight"));
    auto* tutorial = dynamic_cast<InformationInstance*>(Card(feed, "Your first customer"));
    // Null here means that the card is absent or that the title belongs to a speech bubble, since
    // the casts above accept information cards only.
    ASSERT_TRUE(critic && rent && tutorial);
    EXPECT_NE(Card(feed, "Vex"), nullptr) << "a speech bubble among the notices";
    EXPECT_EQ(Card(feed, "Gerald, passer-by"), nullptr) << "the first bubble has expired";
    EXPECT_NE(Card(feed, "Painting finished"), nullptr) << "a timed notice lives three times its duration";
    EXPECT_TRUE(rent->isExpanded) << "unfolded by the demo";

    // Side by side along the top, newest at the left, none overlapping.
    float right = -1.0f;
    // Walks the cards from left to right and asks each to begin where the one before it ends, with
    // half a pixel of slack for rounding: after a card at 10 with a width of 300, the next may
    // start at 309.5 or later.
    for (auto it = feed->instances.begin(); it != feed->instances.end(); ++it) {
        auto corners = static_cast<RectTransform*>((*it)->popupBubble->transform())->GetWorldCorners();
        EXPECT_GE(corners[0].x, right - 0.5f);
        right = corners[0].x + (*it)->width();
    }

    glm::vec2 details = CardWidgetCentre(tutorial->expandButton.Get());
    Click(details);
    game->StepSeconds(1.0f);
    EXPECT_TRUE(tutorial->isExpanded);
    EXPECT_FALSE(tutorial->hintArrow->gameObject()->activeSelf());

    Click(CardWidgetCentre(critic->okButton.Get()));
    EXPECT_EQ(GameObject::Find("UI/Status")->GetComponent<Text>()->text, "You will be ready for the critic.");
    // The status text changes with the click itself, while the card needs time to leave the feed.
    game->StepSeconds(1.0f);
    EXPECT_EQ(Card(feed, "A critic is coming"), nullptr) << "the demo's action closes the card";

    // The waits add up: 7 + 1 + 1 + 6.5 = 15.5 seconds, plus a few single steps for booting and
    // clicking. Changing an earlier wait moves this check, which has to stay between the two times
    // named here.
    game->StepSeconds(6.5f); // past the demo's CancelAll at 14.6 s, before its next round at 16 s
    EXPECT_TRUE(feed->instances.empty());
}

TEST_F(CardsTest, ThePainterDoesNotPaintThroughACard) {
    Boot("easel");
    auto* painter = FindObjectOfType<CanvasPainter>();
    ASSERT_NE(painter, nullptr);
    GameObject* ui = GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    GameObject* cardObject = Instantiate("UI/Cards/InformationCard", ui->transform());
    ASSERT_NE(cardObject, nullptr);
    auto* card = cardObject->GetComponent<InformationInstance>();
    card->Setup("Spray can unlocked", "Hold to spray.", InformationInstance::NotificationType::Info, nullptr, true, 30, true);
    // The card was made directly under the UI and not by a feed, so the test starts its sequence
    // itself.
    card->StartRoutine(card->PlaySequence(nullptr));
    // The card's place: its bubble over the middle of the canvas (416..864 x 34..610).
    static_cast<RectTransform*>(cardObject->transform())->anchoredPosition = {640.0f, -300.0f};
    game->Step(60);
    glm::vec2 over = CardWidgetCentre(card->header.Get());
    // Makes sure the press lands over the canvas, which spans 416 to 864 across. Beside it, an
    // unpainted canvas would prove nothing about the card.
    ASSERT_GT(over.x, 430.0f);
    ASSERT_LT(over.x, 850.0f);

    game->Press(over.x, over.y);
    game->Step();
    game->DragTo(over.x + 40.0f, over.y + 10.0f, 6);
    game->Release();
    game->Step();
    EXPECT_TRUE(game->log().Contains("Hit count: "));
    EXPECT_EQ(CountPaintedPixels(ReadBack(painter->renderTex.Value().get())), 0) << "a press on the card's content paints nothing";
    EXPECT_TRUE(card->IsBeingHeld) << "the pointer rests on the cancelable card";

    // The same stroke beside the card paints.
    game->Press(500.0f, 200.0f);
    game->Step();
    game->DragTo(540.0f, 210.0f, 6);
    game->Release();
    game->Step();
    // The counter-check for the zero above: the same painter does paint where no card is in the
    // way, so it was the card that stopped the first stroke.
    EXPECT_GT(CountPaintedPixels(ReadBack(painter->renderTex.Value().get())), 100);
}

// A click on any card lands on the card, not on the floor behind it (the artist stays put).
TEST_F(CardsTest, EveryCardTakesThePointer) {
    Boot("Act1.1");
    GameObject* ui = GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    for (const char* cardTemplate : {"UI/Cards/InformationCard", "UI/Cards/BidCard", "UI/Cards/BillsCard", "UI/Cards/SpeechBubble"}) {
        GameObject* cardObject = Instantiate(cardTemplate, ui->transform());
        ASSERT_NE(cardObject, nullptr) << cardTemplate;
        static_cast<RectTransform*>(cardObject->transform())->anchoredPosition = {640.0f, -300.0f};
        game->Step(2);
        // The bubble is found by its object name because the four templates carry different card
        // classes. They are tested as instantiated, without any Setup.
        Transform* bubble = cardObject->transform()->Find("Bubble");
        ASSERT_NE(bubble, nullptr) << cardTemplate;
        const glm::vec2 over = CardWidgetCentre(bubble);
        game->MoveTo(over.x, over.y);
        game->Step();
        EXPECT_TRUE(UISystem::instance()->IsPointerOverUI()) << cardTemplate;
        // Removed, with a step to let that take effect, before the next template is placed at the
        // same spot; otherwise the old card could answer for the new one.
        Object::Destroy(cardObject);
        game->Step();
    }
}

} // namespace
} // namespace bm::test
