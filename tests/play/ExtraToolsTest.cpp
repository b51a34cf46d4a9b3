// The spray can and the steady pen in the first act, headless: their unlocks (the fame
// threshold, the "Tool Unlocked" card, the toggle's highlight), painting with them through
// scripted pointer input, their sounds, and what a saved game keeps of them on Continue.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/agents/InteractableEasel.h"
#include "game/common/Faction.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/LazyBrushTool.h"
#include "game/painting/SprayBrushTool.h"
#include "game/painting/StrokeRecorder.h"
#include "game/painting/UnlockLazyTool.h"
#include "game/painting/UnlockSprayTool.h"
#include "game/platform/SteamIntegration.h"
#include "game/state/Player.h"
#include "game/ui/Highlighted.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bm::test {
namespace {

using Panel = UISystem::Panel;
// The colour of an unpainted pixel on the layer. Painted counts whatever differs from it, so white
// ink would not count as paint.
const Color32 kToolsWhite{255, 255, 255, 255};

// SetUp prepares only the renderer. Each test calls Boot itself, which lets one test start several
// games in turn.
class ExtraToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
    }
    // Fixture members are destroyed after TearDown, so the game is reset by hand here. Otherwise
    // it would outlive the renderer it uses.
    void TearDown() override {
        game.reset();
        Renderer::Shutdown();
    }
    // Starts a game in the first act and refreshes the player pointer. A failed ASSERT here
    // returns from Boot only, and the calling test carries on.
    void Boot() {
        game.emplace(TestGameOptions{.startScene = "Act1.1"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Painter(), nullptr);
    }
    static CanvasPainter* Painter() { return CanvasPainterUI::EaselPainter(); }
    static CanvasPainterUI* Screen() { return UISystem::instance()->GetPanel<CanvasPainterUI>(Panel::EASEL, false); }
    // Live "Tool Unlocked" cards in the feed.
    static int UnlockCards() {
        // The feed holds other kinds of cards too. For those the cast gives null and they are
        // skipped.
        int n = 0;
        for (const auto& ref : UISystem::instance()->speechManager->instances)
            if (auto* info = dynamic_cast<InformationInstance*>(ref.Get()); info && info->header->text == "Tool Unlocked") ++n;
        return n;
    }
    // The toggle's highlight is shown and covers the toggle.
    static bool Highlighted(Toggle* toggle) {
        // The bm:: is needed because inside this class the plain name Highlighted means this
        // function.
        auto* marker = toggle->GetComponent<bm::Highlighted>();
        auto* glow = dynamic_cast<RectTransform*>(marker->highlightImage->transform());
        return marker->isHighlighted() && glow->rect().size() == dynamic_cast<RectTransform*>(toggle->transform())->rect().size();
    }
    // The midpoint of two opposite corners: (100, 50) and (140, 90) give (120, 70), a point the
    // pointer can click.
    static glm::vec2 Centre(Component* c) {
        auto corners = dynamic_cast<RectTransform*>(c->transform())->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // The lower left corner of the canvas on the screen, from which the tests measure their
    // pointer positions.
    static glm::vec2 CanvasCorner() { return glm::vec2(dynamic_cast<RectTransform*>(Painter()->transform())->GetWorldCorners()[0]); }
    // Pushes the panel, then begins a session on the scene's easel. The completion callback does
    // nothing because no test here uses the session's result.
    void OpenEasel() {
        UISystem::instance()->PushPanelState(Panel::EASEL);
        Screen()->BeginSession({}, FindObjectOfType<InteractableEasel>(), [](const InteractableEasel::CompletionResult&) {});
        game->Step(2);
    }
    // Press and release fall in separate frames, so the input code sees the button down for one
    // frame and up in the next.
    void Click(glm::vec2 at) {
        game->Press(at.x, at.y);
        game->Step();
        game->Release();
        game->Step();
    }
    // Reads the paint layer itself and not the screen, so highlights and controls never count as
    // paint.
    std::vector<Color32> Layer() { return ReadBack(Painter()->renderTex.Value().get()); }
    static int Painted(const std::vector<Color32>& px) {
        int n = 0;
        for (const Color32& c : px) n += !(c == kToolsWhite);
        return n;
    }
    // Ends every live card (the feed outlives scene loads).
    void ClearFeed() {
        // The thirty frames give cancelled cards time to leave the feed. The check then lets later
        // counts start from zero.
        UISystem::instance()->speechManager->CancelAll();
        game->Step(30);
        ASSERT_EQ(UnlockCards(), 0);
    }
    void SaveNow() {
        player->SaveGame();
        // Saving may go on over several frames, so this polls for up to ten and stops as soon as
        // the flag drops.
        for (int i = 0; i < 10 && player->IsSaving; ++i) game->Step();
        ASSERT_FALSE(player->IsSaving);
    }
    void Continue() {
        // The flag is set before the load so that the act sees it while starting. A plain
        // LoadScene without it starts the act as a new game.
        player->ShouldInitializeFromSave = true;
        ASSERT_TRUE(game->LoadScene("Act1.1"));
        game->Step(3);
    }

    // Optional, so that Boot can build the game late and a test can drop it early. The player
    // pointer is good only while this game lives, and Boot fetches it anew.
    std::optional<TestGame> game;
    Player* player = nullptr;
};

TEST_F(ExtraToolsTest, PunkFameAtTheThresholdUnlocksTheSprayWhichPaintsAndStaysUnlockedOnContinue) {
    Boot();
    CanvasPainter* painter = Painter();
    Toggle* sprayToggle = painter->sprayBrushToggle.Get();
    // Half the threshold, which must not unlock anything. The second 0.1f doubles it without
    // rounding error to 0.2f, so the next check meets the threshold itself and needs a comparison
    // that includes equality.
    player->AddFame(Faction::Punk, 0.1f);
    game->Step();
    EXPECT_FALSE(painter->IsSprayBrushEnabled());
    player->AddFame(Faction::Punk, 0.1f); // exactly 0.2
    game->Step();
    ASSERT_TRUE(painter->IsSprayBrushEnabled());
    EXPECT_TRUE(game->log().Contains("Unlock!"));
    EXPECT_EQ(UnlockCards(), 1);
    EXPECT_TRUE(Highlighted(sprayToggle));

    // the spray on the canvas: choose it, hold it still, then wander past the edges
    OpenEasel();
    EXPECT_TRUE(Highlighted(sprayToggle)) << "the screen opened after the unlock shows the highlight";
    Click(Centre(sprayToggle));
    ASSERT_EQ(painter->currentTool.Get(), painter->sprayBrushTool.Get());
    EXPECT_FALSE(Highlighted(sprayToggle)) << "using the toggle takes its highlight down";
    auto* spray = dynamic_cast<SprayBrushTool*>(painter->sprayBrushTool.Get());
    const glm::vec2 lo = CanvasCorner();
    const glm::vec2 mid = lo + glm::vec2(224, 288);
    game->Press(mid.x, mid.y);
    game->Step(2);
    EXPECT_TRUE(spray->sprayStartSource->isPlaying());
    // A sample after two frames of spraying, to compare with the count 120 frames later while the
    // pointer has not moved.
    const int early = Painted(Layer());
    game->Step(120);
    EXPECT_GT(Painted(Layer()), early) << "two seconds held still keep adding paint";
    EXPECT_TRUE(spray->sprayLoopSource->isPlaying()) << "the loop follows the start sound";
    // Screen y grows upwards, so subtracting half of 576 puts the pointer 288 below the lower
    // edge. The button stays down throughout.
    game->MoveTo(lo.x + 224, lo.y - 0.5f * 576);
    game->Step();
    EXPECT_FALSE(spray->sprayLoopSource->isPlaying()) << "half a canvas below the edge the can falls silent";
    EXPECT_TRUE(spray->sprayEndSource->isPlaying());
    // The button was never released, so coming back continues the same stroke, and the record
    // later holds exactly one.
    game->MoveTo(mid.x, mid.y);
    game->Step();
    EXPECT_TRUE(spray->sprayStartSource->isPlaying()) << "back inside, the can starts again";
    game->Release();
    game->Step();
    EXPECT_FALSE(spray->spraySoundRunning);

    const Color32 ink = Color32::From(painter->color.Value());
    const std::vector<Color32> px = Layer();
    // Spray covers a pixel fully or not at all: no blend of ink and white is accepted. The ASSERT
    // ends the test at the first wrong pixel instead of reporting thousands.
    for (const Color32& c : px) {
        if (c == kToolsWhite) continue;
        ASSERT_TRUE(c == ink) << "a sprayed pixel is the brush colour";
    }
    ASSERT_EQ(painter->ReadStrokeRecord()->strokes.size(), 1u);
    // Copied out as a plain number, because the painter it comes from is destroyed before the
    // restored stroke is compared with it.
    const float sprayedDistance = painter->ReadStrokeRecord()->strokes[0]->distance;
    EXPECT_GT(sprayedDistance, 0.0f);

    // save with the painting on the easel, continue: the tool, no card, the strokes
    Screen()->OnCloseButtonPressed();
    game->Step();
    SaveNow();
    ClearFeed();
    // as in a new run: no fame until the save is restored, and a UI that starts after it
    player->AddFame(Faction::Punk, -1.0f);
    // Takes the whole UI down, and the step gives that a frame to happen before the load. The old
    // painter and toggle pointers are useless from here, so painter is fetched again after
    // Continue.
    Object::Destroy(UISystem::instance()->transform()->root()->gameObject());
    game->Step();
    Continue();
    painter = Painter();
    EXPECT_TRUE(painter->IsSprayBrushEnabled());
    // A small gain gives the unlock another chance to react to fame, and the wait leaves time for
    // a late card to appear.
    player->AddFame(Faction::Punk, 0.05f);
    game->StepSeconds(4);
    EXPECT_EQ(UnlockCards(), 0) << "a restored unlock never shows its card again";
    EXPECT_FALSE(Highlighted(painter->sprayBrushToggle.Get()));
    ASSERT_EQ(painter->ReadStrokeRecord()->strokes.size(), 1u);
    EXPECT_EQ(painter->ReadStrokeRecord()->strokes[0]->distance, sprayedDistance);
}

TEST_F(ExtraToolsTest, OnlyAListedFactionAtTheThresholdUnlocksAndNeverInEndlessMode) {
    // The rows vary the faction, the fame and the mode. Together 0.19 and 0.2 bracket the
    // threshold, and 0.6 for a faction that is not listed shows that fame alone is not enough.
    const struct {
        const char* what;
        Faction faction;
        float fame;
        bool endless;
        bool unlocks;
    } cases[] = {
        {"punks just short", Faction::Punk, 0.19f, false, false},
        {"the Mats at the threshold", Faction::Mats, 0.2f, false, true},
        {"hipsters far above", Faction::Hipster, 0.6f, false, false},
        {"punks above, endless", Faction::Punk, 0.5f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each row gives it a log of its own, so an "Unlock!" line from an
        // earlier row cannot satisfy this one.
        Boot();
        player->IsEndlessMode = c.endless;
        player->AddFame(c.faction, c.fame);
        game->Step();
        EXPECT_EQ(FindObjectOfType<UnlockSprayTool>()->unlocked, c.unlocks);
        EXPECT_EQ(UnlockCards(), c.unlocks ? 1 : 0);
        EXPECT_EQ(game->log().Contains("Unlock!"), c.unlocks);
        // Put back before the game ends, so the endless flag cannot reach the next row.
        player->IsEndlessMode = false;
        game.reset();
    }
}

TEST_F(ExtraToolsTest, FameAlreadyAtTheThresholdWhenTheActStartsUnlocksWithItsCard) {
    Boot();
    player->AddFame(Faction::Punk, 0.3f);
    game->Step();
    ASSERT_EQ(UnlockCards(), 1);
    // The card just counted would survive the scene load and be mistaken for the new one.
    ClearFeed();
    // a new game in the act with the fame carried over, as after a win
    Painter()->DisableExtraBrushes();
    // This load does not ask for the save, so the unlock counts as new and shows its card, unlike
    // after Continue.
    ASSERT_TRUE(game->LoadScene("Act1.1"));
    game->Step(3);
    EXPECT_TRUE(Painter()->IsSprayBrushEnabled());
    EXPECT_TRUE(FindObjectOfType<UnlockSprayTool>()->unlocked);
    EXPECT_EQ(UnlockCards(), 1);
    EXPECT_TRUE(Highlighted(Painter()->sprayBrushToggle.Get()));
}

TEST_F(ExtraToolsTest, TheSteadyPenUnlocksAtTheStartOfItsSceneWithALateCardAndPaintsBehindThePointer) {
    Boot();
    GameObject* go = GameObject::Create("Steady Pen Unlock");
    // No fame is added in this test: the component unlocks the pen when it starts, within the two
    // frames that follow.
    auto* unlock = go->AddComponent<UnlockLazyTool>();
    game->Step(2);
    ASSERT_TRUE(unlock->unlocked);
    EXPECT_TRUE(Painter()->IsLazyBrushEnabled());
    EXPECT_EQ(UnlockCards(), 0) << "the card waits three seconds";
    game->StepSeconds(3.1f);
    EXPECT_EQ(UnlockCards(), 1);
    EXPECT_TRUE(Highlighted(Painter()->lazyBrushToggle.Get()));

    // a second unlock in a scene where the pen is usable already stays quiet
    auto* again = GameObject::Create("Another Unlock")->AddComponent<UnlockLazyTool>();
    game->Step(2);
    EXPECT_TRUE(again->unlocked);
    // The same wait as for the first card, so a second one would have had time to show. The count
    // of one is the first card, still live.
    game->StepSeconds(3.1f);
    EXPECT_EQ(UnlockCards(), 1);

    OpenEasel();
    CanvasPainter* painter = Painter();
    Click(Centre(painter->lazyBrushToggle.Get()));
    auto* pen = dynamic_cast<LazyBrushTool*>(painter->lazyBrushTool.Get());
    ASSERT_EQ(painter->currentTool.Get(), pen);
    // Choosing the pen is enough for the report, as nothing has been painted yet.
    EXPECT_TRUE(SteamIntegration::OfPlayer()->WasReported(SteamIntegration::Achivement::SteadyPenUsed));
    EXPECT_TRUE(pen->lagImageTransform->gameObject()->activeSelf());

    const glm::vec2 lo = CanvasCorner();
    game->Press(lo.x + 40, lo.y + 300);
    game->Step();
    // The pointer jumps 360 in one frame, from 40 to 400. A point still below 200 has covered less
    // than 160 of that.
    game->MoveTo(lo.x + 400, lo.y + 300); // a flick across the canvas
    game->Step();
    const float reached = pen->brushPosition.x;
    EXPECT_LT(reached, 200.0f) << "the point ends short of the pointer";
    game->Step(90);
    // The pointer is 400 from the canvas corner on the screen and the point is expected at 400 on
    // the canvas, so this holds only while the canvas is drawn at one to one in this window.
    EXPECT_NEAR(pen->brushPosition.x, 400.0f, 1.0f) << "holding still lets the point catch up";
    game->Release();
    game->Step();
    // The stroke is about 360 long, so 1000 pixels means an average width of nearly three, more
    // than a dot at each end would give.
    EXPECT_GT(Painted(Layer()), 1000);
    // The catching up while the pointer rests belongs to the same stroke and does not start
    // another.
    EXPECT_EQ(painter->ReadStrokeRecord()->strokes.size(), 1u);
}

} // namespace
} // namespace bm::test
