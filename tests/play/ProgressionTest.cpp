// The story's progression in the first act, headless: fame brings the newspaper critic, who
// walks in, views a hung painting with its lines in bubbles, walks out and opens its review
// (the verdict about that painting, a button per met criterion) through which the next act
// loads, also after the panel was closed and the "next act" card brought it back; money at 0 loads the lose scene with its panel open.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/MainCharacterController.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/ProgressionAgentController.h"
#include "game/economy/PlayerEconomy.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/DeviceDetector.h"
#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/DayCycle.h"
#include "game/state/Player.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "game/ui/WinUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace bm::test {
namespace {

// Ties the renderer's lifetime to the fixture. A constructor has no return value and cannot use a
// fatal assertion, so the result of Init is kept in ok, and SetUp checks it before a test body
// runs.
struct ProgressionRenderer {
    ProgressionRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~ProgressionRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// A hung, evaluated painting of colour bands in the slot `slotIndex`.
Painting* HangEvaluated(int slotIndex, const std::string& title) {
    // The mesh and material of the new canvas come from the scene's easel, so the loaded scene
    // must hold an InteractableEasel as well as a PaintingSlotIndexer.
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto texture = std::make_shared<Texture2D>(64, 80);
    std::vector<Color32> px(64 * 80);
    // Cells of 8 by 10 pixels alternate between two colours, 8 across and 8 down. For example x=8,
    // y=0 gives 1+0, odd, so red; x=8, y=10 gives 1+1, even, so yellow.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 8 + y / 10) % 2) ? Color32{200, 40, 40, 255} : Color32{240, 220, 90, 255};
    texture->SetPixels32(px);
    texture->Apply();
    // The score is filled in by hand, so no evaluation of the pixels is needed. The title goes
    // into score.name, and the tests later look for it in the text of the review.
    PaintingScore score;
    score.valid = true;
    score.name = title;
    score.originality = 0.7f;
    score.colorComplexity = 0.5f;
    score.timeSpent = 200.0f;
    score.basePrice = 150.0f;
    // Of the 25 entries only two are set, and their shares 0.6 and 0.4 add up to 1.
    score.colorDominance.assign(25, 0.0f);
    score.colorDominance[8] = 0.6f;
    score.colorDominance[12] = 0.4f;
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, texture, score);
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(slotIndex));
    // The painting goes into the slot's container first, then the frame is updated for that same
    // painting. The test that takes a painting away again does so through the same container.
    slot->GetContainer().PutPainting(p);
    slot->UpdateFrame(p);
    return p;
}

// Makes the game take the device class `name` ("" leaves it to the screen) while it lives.
struct DeviceClassOverride {
    // Sets the variable before calling Reset, so that the next detection meets the new value. With
    // an empty name the environment stays untouched, and set tells the destructor not to remove a
    // variable this object never wrote.
    explicit DeviceClassOverride(const std::string& name) : set(!name.empty()) {
        if (set) setenv(DeviceDetector::OverrideVariable, name.c_str(), 1);
        DeviceDetector::Reset();
    }
    ~DeviceClassOverride() {
        if (set) unsetenv(DeviceDetector::OverrideVariable);
        DeviceDetector::Reset();
    }
    bool set;
};

class ProgressionPlay : public ::testing::TestWithParam<std::string> {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use the game and
    // tracker without checking them again. The tracker is looked up only after two steps of the
    // booted scene.
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(2);
        tracker = FindObjectOfType<BasicProgressionTracker>();
        ASSERT_NE(tracker, nullptr);
    }
    // Polls once before each step and once more after the last, so a condition already true costs
    // no step and one met by the final step still counts. The limit is a number of steps, 60 to
    // the second: 10 seconds are 600 steps, whatever the time scale is. The predicate may also
    // store what it finds, as the searches for the critic do.
    template <typename F> bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game.Step();
        }
        return done();
    }
    // Aims at the middle of the widget, halfway between two opposite corners, and uses world
    // corners directly as pointer coordinates. Move, press and release each get a step of their
    // own, so the game sees them in separate frames; callers can check the outcome without
    // stepping again.
    void Click(Component* widget) {
        auto corners = static_cast<RectTransform*>(widget->transform())->GetWorldCorners();
        const glm::vec2 p = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        game.MoveTo(p.x, p.y);
        game.Step();
        game.Press(p.x, p.y);
        game.Step();
        game.Release();
        game.Step();
    }
    // A screenshot for people, when BM_SHOTS names a folder; with a wall slot, from a camera
    // placed in the room in front of it for this one frame.
    void Shot(const std::string& name, Transform* slot = nullptr) {
        // Without the variable nothing is drawn and the camera stays where it is, so the tests run
        // the same way with or without screenshots.
        if (const char* dir = std::getenv("BM_SHOTS")) {
            Transform* cam = Camera::main()->transform();
            const glm::vec3 wasAt = cam->GetPosition();
            const glm::quat wasTurned = cam->GetRotation();
            if (slot) {
                const glm::vec3 p = slot->GetPosition();
                const glm::vec3 front = -slot->Forward(); // slots face the room along -Z
                // The camera stands 5 units out from the slot, 1.5 to the side and 0.6 up, and
                // looks at a point 1.2 units out and 0.6 below the slot, which gives a slanted
                // view of the painting and of whoever stands before it.
                cam->SetPosition(p + front * 5.0f + slot->Right() * 1.5f + glm::vec3(0.0f, 0.6f, 0.0f));
                cam->LookAt(p + front * 1.2f - glm::vec3(0.0f, 0.6f, 0.0f));
            }
            Renderer::DrawFrame();
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name).ok());
            // The game goes on with this same camera after the shot, so its position and rotation
            // are put back.
            cam->SetPosition(wasAt);
            cam->SetRotation(wasTurned);
        }
    }
    // Gives an empty string when no scene is active, so a poll that waits for a scene name just
    // goes on instead of reading through a null pointer.
    std::string SceneName() const {
        Scene* scene = World::ActiveScene();
        return scene ? scene->name() : std::string();
    }

    // The order of these members matters. They are built from top to bottom, so the device class
    // is set before the renderer and the game start, and destroyed in reverse, so the game goes
    // before the renderer it draws with and the override ends last.
    DeviceClassOverride device{GetParam()};
    ProgressionRenderer renderer;
    TestGame game{{.startScene = "Act1.1"}};
    // Points at the tracker of the start scene. A test that loads another scene has to look up
    // that scene's tracker itself.
    BasicProgressionTracker* tracker = nullptr;
};

TEST_P(ProgressionPlay, TheCriticReviewsAHungPaintingAndItsButtonLoadsTheNextAct) {
    // The phone run skips the two shots of the critic and expects a review heading of size 63
    // instead of 35, which is 1.8 times as large.
    const bool phone = GetParam() == "phone";
    Painting* painting = HangEvaluated(0, "Tangerine Dusk");
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(0));
    Player* player = Player::Instance();
    // Fame of 0.5 with the Mats is not enough to win, while 0.6 with the Punks is. Later another
    // 0.1 brings the Mats to the same 0.6 and their button appears.
    player->AddFame(Faction::Mats, 0.5f);
    game.Step();
    EXPECT_FALSE(tracker->hasWon);
    player->AddFame(Faction::Punk, 0.6f);
    // No step lies between AddFame and this check: the win has to be noticed within the call
    // itself.
    EXPECT_TRUE(tracker->hasWon);

    // A Ref and not a plain pointer, because the critic is destroyed after leaving. The Ref then
    // tests as empty, which is how the test knows that the visitor is gone.
    Ref<ProgressionAgentController> critic;
    ASSERT_TRUE(StepUntil([&] { critic = FindObjectOfType<ProgressionAgentController>(); return critic.Get() != nullptr; }, 10.0f));
    EXPECT_EQ(critic->target.Get(), slot);
    EXPECT_TRUE(DayCycle::instance()->paused);
    EXPECT_TRUE(game.log().Contains("Critic sequence"));

    // at the painting: its first line in a bubble, with the painting in it
    SpeechBubbleManager* feed = UISystem::instance()->speechManager.Get();
    Ref<SpeechBubbleInstance> bubble;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The feed holds information cards as well as speech bubbles, so the cast picks out
            // the bubbles.
            for (const auto& r : feed->instances)
                if (auto* b = dynamic_cast<SpeechBubbleInstance*>(r.Get())) bubble = b;
            return bubble.Get() != nullptr;
        },
        40.0f));
    EXPECT_LT(glm::distance(critic->transform()->GetPosition(), slot->interactionPoint()), 0.8f);
    ASSERT_FALSE(bubble->contentBoxes.empty());
    EXPECT_EQ(bubble->contentBoxes[0]->text, "Hm. So this is the talk of the street.");
    game.Step(30);
    if (!phone) {
        Shot("25-critic-at-painting.png", slot->transform());
        Shot("25-critic-at-painting-room.png");
    }

    // out again, and the review
    ASSERT_TRUE(StepUntil([&] { return !critic; }, 60.0f));
    EXPECT_TRUE(game.log().Contains("Reenabling"));
    EXPECT_TRUE(game.log().Contains("LEAVING"));
    EXPECT_FALSE(DayCycle::instance()->paused);
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::WIN_PANEL); }, 5.0f));
    game.Step(3);
    auto* review = ui->GetPanel<WinUI>(UISystem::Panel::WIN_PANEL, true);
    ASSERT_NE(review, nullptr);
    EXPECT_NE(review->content->text.find("Tangerine Dusk"), std::string::npos) << review->content->text;
    // the review's heading size, as the critic writes it and enlarged on phones
    EXPECT_NE(review->content->text.find(phone ? "<size=63>" : "<size=35>"), std::string::npos) << review->content->text;
    EXPECT_EQ(review->title->text, "The Morning Palette: Arts");
    // Compares texture identity and not pixels: the portrait must show the very texture of the
    // hung painting.
    EXPECT_EQ(review->portrait->texture, painting->source());
    // only the Punk criterion is met: only the left (Punk) button shows, until the Mats' fame rises
    EXPECT_TRUE(review->leftButton->gameObject()->activeSelf());
    EXPECT_FALSE(review->rightButton->gameObject()->activeSelf());
    // The review is already open here, so this shows that the buttons follow the fame while the
    // panel is up, not just at the moment it opens.
    player->AddFame(Faction::Mats, 0.1f);
    game.Step();
    EXPECT_TRUE(review->rightButton->gameObject()->activeSelf());
    Shot(phone ? "25-review-phone.png" : "25-review-tablet.png");
    AgentActionSystem* artist = player->PlayerController->agentActionSystem.Get();
    EXPECT_NE(dynamic_cast<WinUI::HoldState*>(artist->CurrentState()), nullptr) << "the artist waits while the review is open";

    // closed, the review comes back from the "next act" card's OK
    Click(review->closeButton.Get());
    EXPECT_FALSE(HasAny(ui->panelStates, UISystem::Panel::WIN_PANEL));
    // The one objective left is the artist's resting one; the hold had been stacked on top of it.
    EXPECT_EQ(artist->objectives.size(), 1u) << "the hold ends with the panel";
    // Other cards may be in the feed, so the right one is recognised by carrying the tracker's
    // notification text.
    InformationInstance* card = nullptr;
    for (const auto& r : feed->instances)
        if (auto* c = dynamic_cast<InformationInstance*>(r.Get()); c && c->content && c->content->text == tracker->notificationText) card = c;
    ASSERT_NE(card, nullptr);
    // Fires the handler directly, so it does not matter where the card lies on the screen or what
    // covers it. The review pointer from before stays in use afterwards, which relies on the same
    // panel being shown again.
    card->okButton->onClick.Invoke();
    game.Step();
    EXPECT_TRUE(HasAny(ui->panelStates, UISystem::Panel::WIN_PANEL));
    EXPECT_EQ(review->leftButton->GetComponentInChildren<Text>(true)->text, "Side with the Punks");

    Click(review->leftButton.Get());
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "Act2.1"; }, 20.0f));
}

TEST_P(ProgressionPlay, MoneyAtZeroLosesAndTheLoseSceneShowsItsPanel) {
    PlayerEconomy* economy = Player::Instance()->economy();
    // The boundary lies between 1 and 0: with 1 left the game goes on even after a step, and with
    // 0 it is lost within the SetMoney call, before the next step.
    economy->SetMoney(1);
    game.Step();
    EXPECT_FALSE(tracker->lost);
    economy->SetMoney(0);
    EXPECT_TRUE(tracker->lost);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "ActLoseBroke"; }, 20.0f));
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::LOSE_PANEL); }, 5.0f));
    // 300 steps are five seconds by StepUntil's count. The panel must still be open after them,
    // and the time scale, halved by the loss, must be back at 1.
    game.Step(300);
    EXPECT_TRUE(ui->losePanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Shot(GetParam() == "phone" ? "25-lose-scene-phone.png" : "25-lose-scene.png");
    // The button is found by its path of object names below the lose panel, so renaming either
    // object breaks this click.
    Click(ui->losePanel->transform()->Find("Card/Main Menu")->gameObject()->GetComponent<Button>());
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "main"; }, 20.0f));
}

// Runs each test of this suite once per device class. The derived suite below is separate to gtest
// and needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Devices, ProgressionPlay, ::testing::Values("tablet", "phone"));

// What goes wrong on the way to a review, the viewing's timing, and a letter of the second act.
class ProgressionFaults : public ProgressionPlay {
protected:
    InteractablePainting* Slot(int i) const {
        return dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(static_cast<size_t>(i)));
    }
};

TEST_P(ProgressionFaults, ACriticWithoutATemplateReleasesTheGallery) {
    HangEvaluated(0, "Lonely");
    // The name has to change before the fame is added, since winning starts the sequence that
    // looks for a visitor template of that name.
    tracker->agentName = "NobodyAtAll";
    Player::Instance()->AddFame(Faction::Punk, 0.6f);
    ASSERT_TRUE(StepUntil([&] { return game.log().Contains(LogLevel::Error, "\"NobodyAtAll\" matches no visitor template"); }, 10.0f));
    game.Step();
    // Everything the sequence holds for the visit must be released on this failing path too: the
    // day, the slot, the interface, the customer spawner and the look target. Otherwise the
    // gallery would stay stuck without a critic to end the visit.
    EXPECT_FALSE(DayCycle::instance()->paused);
    EXPECT_FALSE(Slot(0)->isLocked);
    EXPECT_FALSE(UISystem::instance()->locked);
    EXPECT_TRUE(FindObjectOfType<AgentSpawner>()->customerSpawner.IsRunning());
    EXPECT_EQ(GameObject::Find("LookTarget"), nullptr);
    // the artist is not left facing a visitor that never came
    game.Step(2);
    auto* artist = Player::Instance()->PlayerController.Get();
    EXPECT_EQ(artist->agentActionSystem->objectives.size(), 1u);
    EXPECT_TRUE(artist->isIdle());
}

TEST_P(ProgressionFaults, ASoldPaintingIsReplacedAndAnEmptySlotGivesAnEmptyVerdict) {
    HangEvaluated(0, "First");
    HangEvaluated(1, "Second");
    // the artist is busy: the sequence waits for the artist before the critic comes
    AgentActionSystem* artist = Player::Instance()->PlayerController->agentActionSystem.Get();
    // This extra objective keeps the artist busy until the test stops it, which holds the sequence
    // in its waiting phase long enough to take the chosen painting away.
    artist->PushObjective(std::make_shared<AgentCustomState>());
    game.Step();
    Player::Instance()->AddFame(Faction::Punk, 0.6f);
    ASSERT_TRUE(StepUntil([&] { return game.log().Contains("Waiting for exit to be free"); }, 10.0f));
    // The choice between the two hung paintings is not assumed. The test reads it from the tracker
    // and works out the other slot from it.
    InteractablePainting* chosen = tracker->chosenSlot.Get();
    ASSERT_NE(chosen, nullptr);
    InteractablePainting* other = chosen == Slot(0) ? Slot(1) : Slot(0);
    // TakePainting empties the slot's container before the object is destroyed, so the slot counts
    // as empty and does not keep hold of a dying painting.
    Object::Destroy(chosen->GetContainer().TakePainting()->gameObject()); // bought meanwhile
    game.Step(5);
    artist->StopCurrentObjective(true);

    Ref<ProgressionAgentController> critic;
    ASSERT_TRUE(StepUntil([&] { critic = FindObjectOfType<ProgressionAgentController>(); return critic.Get() != nullptr; }, 10.0f));
    EXPECT_EQ(critic->target.Get(), other);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "lost its painting"));

    // and this one goes too before the review: the review still opens, without a verdict
    Object::Destroy(other->GetContainer().TakePainting()->gameObject());
    UISystem* ui = UISystem::instance();
    // The limit is long because it spans the whole rest of the visit: walking in, viewing, walking
    // out and the opening of the review.
    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::WIN_PANEL); }, 90.0f));
    game.Step(2);
    auto* review = ui->GetPanel<WinUI>(UISystem::Panel::WIN_PANEL, true);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->content->text, "");
    // The way on depends on the fame and not on the painting, so the Punk button shows even though
    // the verdict is empty.
    EXPECT_TRUE(review->leftButton->gameObject()->activeSelf());
}

TEST_P(ProgressionFaults, TheDefaultViewingTiming) {
    // A bare object with just the controller, made without a template, so the lines and pauses
    // measured are the component's own defaults.
    GameObject* go = GameObject::Create("Visitor");
    auto* visitor = go->AddComponent<ProgressionAgentController>();
    visitor->SetEnabled(false); // only its viewing runs
    SpeechBubbleManager* feed = UISystem::instance()->speechManager.Get();
    struct Seen {
        std::string text;
        float at, duration;
    };
    std::vector<Seen> seen;
    std::set<uint64_t> known;
    const double start = Time::time;
    RoutineHandle viewing = visitor->StartRoutine(visitor->Viewing());
    // The 12 second limit ends the loop if the viewing never finishes.
    while (viewing.IsRunning() && Time::time - start < 12.0) {
        game.Step();
        // Inserting an id succeeds just once, so each bubble is recorded a single time, at the
        // step in which it first appears, although it stays in the feed for many steps.
        for (const auto& r : feed->instances)
            if (auto* b = dynamic_cast<SpeechBubbleInstance*>(r.Get()); b && known.insert(b->GetInstanceID()).second)
                seen.push_back({b->contentBoxes.empty() ? "" : b->contentBoxes[0]->text, static_cast<float>(Time::time - start), b->duration});
    }
    const float ended = static_cast<float>(Time::time - start);
    // The times fit together: the first line comes after 1 second and lasts 2, a further second
    // passes, and the next line comes at 4. The viewing ends at 6, while that bubble, with its
    // duration of 5, would run until 9. The tolerance of 0.05 is three steps at 60 to the second.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "...");
    EXPECT_NEAR(seen[0].at, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(seen[0].duration, 2.0f);
    EXPECT_EQ(seen[1].text, "I see.");
    EXPECT_NEAR(seen[1].at, 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(seen[1].duration, 5.0f);
    EXPECT_NEAR(ended, 6.0f, 0.05f);
}

// The visitor signs its bubbles "The Critic", and in Japanese with the language file's name.
TEST_P(ProgressionFaults, TheCriticSignsItsBubblesInJapaneseByItsTranslatedName) {
    TranslationStore* store = TranslationStore::Instance();
    SpeechBubbleManager* feed = UISystem::instance()->speechManager.Get();
    std::set<uint64_t> known;
    for (const char* language : {"ja-jp", "de-de", "en-gb"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(store->LoadTranslation(language));
        // Bubbles from the previous language may still be in the feed. Marking them as known in
        // every round keeps an old signature from being taken for the new one.
        for (const auto& r : feed->instances) known.insert(r->GetInstanceID());
        GameObject* go = GameObject::Create("Visitor");
        auto* visitor = go->AddComponent<ProgressionAgentController>();
        visitor->SetEnabled(false); // only its viewing runs
        RoutineHandle viewing = visitor->StartRoutine(visitor->Viewing());
        SpeechBubbleInstance* bubble = nullptr;
        // 180 steps are three seconds, well beyond the one second after which the default viewing
        // shows its first line.
        for (int i = 0; i < 180 && !bubble; ++i) {
            game.Step();
            for (const auto& r : feed->instances)
                if (auto* b = dynamic_cast<SpeechBubbleInstance*>(r.Get()); b && !known.contains(b->GetInstanceID())) bubble = b;
        }
        ASSERT_TRUE(bubble && !bubble->authorFields.empty());
        known.insert(bubble->GetInstanceID());
        const std::string expected = std::string(language) == "ja-jp" ? (*store)["TheCritic.name"] : "The Critic";
        EXPECT_EQ(bubble->authorFields[0]->text, expected);
        // Without this check an empty translation and an empty author field would match, and the
        // test would pass without any name shown.
        EXPECT_NE(expected, "");
        // Stops the routine before its visitor is destroyed, so that no second line from this
        // round can turn up in the next one.
        viewing.Stop();
        GameObject::Destroy(go);
    }
}

TEST_P(ProgressionFaults, TheMinimalistsLetterLeadsFromTheSecondActToTheThird) {
    ASSERT_TRUE(game.LoadScene("Act2.1"));
    game.Step(2);
    // The second act has a tracker of its own, so the fixture's pointer from the first act is not
    // used here.
    auto* act2 = FindObjectOfType<BasicProgressionTracker>();
    ASSERT_NE(act2, nullptr);
    HangEvaluated(0, "White Noise");
    Player::Instance()->AddFame(Faction::Minimalist, 0.7f);
    EXPECT_TRUE(act2->hasWon);
    // Minimalist fame sets just the main win flag. The additional one stays false, and accordingly
    // the review shows the right button alone.
    EXPECT_FALSE(act2->hasWonAdditional);
    Ref<ProgressionAgentController> writer;
    ASSERT_TRUE(StepUntil([&] { writer = FindObjectOfType<ProgressionAgentController>(); return writer.Get() != nullptr; }, 10.0f));
    EXPECT_EQ(writer->gameObject()->name, "Special.Minimalist");
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::WIN_PANEL); }, 90.0f));
    game.Step(2);
    auto* review = ui->GetPanel<WinUI>(UISystem::Panel::WIN_PANEL, true);
    ASSERT_NE(review, nullptr);
    EXPECT_NE(review->content->text.find("White Noise"), std::string::npos) << review->content->text;
    EXPECT_FALSE(review->leftButton->gameObject()->activeSelf()) << "a letter offers one way on";
    Click(review->rightButton.Get());
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "Act3.1"; }, 20.0f));
}

INSTANTIATE_TEST_SUITE_P(Tablet, ProgressionFaults, ::testing::Values("tablet"));

} // namespace
} // namespace bm::test
