// The saved game in the gallery: what a save captures from "Act1.1" (walls in slot order, the
// easel's painting with its strokes, the tools, money and fame) and what continuing in a freshly
// loaded act puts back, with damaged entries skipped and the rest restored.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/common/Faction.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/state/Player.h"
#include "game/state/SaveFile.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

using Panel = UISystem::Panel;

class SavedGame : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "Act1.1"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        game.reset();
        Renderer::Shutdown();
    }
    InteractablePainting* Slot(size_t i) const {
        return dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(i));
    }
    // A finished painting (a picture and a valid score) hung in slot `i`.
    Painting* Hang(size_t i, const char* title, bool portrait, Color mark) {
        auto* easel = FindObjectOfType<InteractableEasel>();
        auto picture = std::make_shared<Texture2D>(portrait ? 448 : 576, portrait ? 576 : 448);
        picture->SetPixel(3, 4, mark);
        PaintingScore score;
        score.valid = true;
        score.name = title;
        score.originality = 0.25f;
        Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, picture, score);
        p->isPortrait = portrait;
        Slot(i)->container.PutPainting(p);
        Slot(i)->UpdateFrame(p);
        return p;
    }
    CanvasPainterUI* Screen() const { return UISystem::instance()->GetPanel<CanvasPainterUI>(Panel::EASEL, false); }
    // Opens the easel screen on the act's easel and paints one stroke; closes it again.
    void PaintOnTheEasel() {
        UISystem::instance()->PushPanelState(Panel::EASEL);
        Screen()->BeginSession({}, FindObjectOfType<InteractableEasel>(), [](const InteractableEasel::CompletionResult&) {});
        game->Step();
        auto corners = dynamic_cast<RectTransform*>(Screen()->painter->transform())->GetWorldCorners();
        const glm::vec2 lo(corners[0]);
        game->Press(lo.x + 60, lo.y + 80);
        game->Step();
        game->DragTo(lo.x + 300, lo.y + 400, 12);
        game->Release();
        game->Step();
        Screen()->OnCloseButtonPressed();
        game->Step();
    }
    void SaveNow() {
        player->SaveGame();
        for (int i = 0; i < 10 && player->IsSaving; ++i) game->Step();
        ASSERT_FALSE(player->IsSaving);
    }
    static SaveData OnDisk() { return SaveFile(Player::SaveFilePath()).Read().data; }
    // Loads the act again as Continue does: the record is restored into the new scene.
    void Continue() {
        player->ShouldInitializeFromSave = true;
        ASSERT_TRUE(game->LoadScene("Act1.1"));
        game->Step(3);
    }

    std::optional<TestGame> game;
    Player* player = nullptr;
};

TEST_F(SavedGame, ASaveCapturesTheGalleryAndContinuingPutsItBack) {
    Hang(0, "Dawn", true, Color{1, 0, 0, 1});
    Hang(3, "Harbour", false, Color{0, 0, 1, 1});
    PaintOnTheEasel();
    Screen()->painter->EnableSprayTool(false);
    player->economy()->SetMoney(412);
    player->AddFame(Faction::Punk, 0.4f);
    SaveNow();

    const SaveData disk = OnDisk();
    EXPECT_TRUE(disk.CanContinue);
    EXPECT_EQ(disk.sceneName, "Act1.1");
    EXPECT_EQ(disk.money, 412);
    ASSERT_EQ(disk.scenePaintings.size(), 2u) << "slots 0 and 3 hold paintings, 1 and 2 do not";
    EXPECT_EQ(disk.scenePaintings[0].index, 0);
    EXPECT_EQ(disk.scenePaintings[1].index, 3);
    EXPECT_FALSE(disk.scenePaintings[0].isLandscape);
    EXPECT_TRUE(disk.scenePaintings[1].isLandscape);
    EXPECT_EQ(disk.scenePaintings[1].score.name, "Harbour");
    ASSERT_TRUE(disk.easelPainting.hasPainting);
    EXPECT_EQ(disk.easelPainting.width, 448);
    EXPECT_EQ(disk.easelPainting.height, 576);
    ASSERT_TRUE(disk.easelPainting.strokeRecord.has_value());
    EXPECT_EQ(disk.easelPainting.strokeRecord->strokes.size(), 1u);
    EXPECT_TRUE(disk.sprayToolUnlocked);
    EXPECT_FALSE(disk.lazyToolUnlocked);

    // A new game state in memory (the UI and its painter live on across scenes), then
    // Continue: the saved one comes back.
    player->economy()->SetMoney(5);
    player->AddFame(Faction::Punk, -1.0f);
    Screen()->painter->DisableExtraBrushes();
    Screen()->painter->TakeStrokeRecord();
    Continue();
    EXPECT_EQ(player->economy()->money(), 412);
    EXPECT_FLOAT_EQ(player->GetFame(Faction::Punk), 0.4f);
    ASSERT_NE(Slot(0)->container.GetPainting(), nullptr);
    EXPECT_EQ(Slot(0)->container.GetPainting()->score().name, "Dawn");
    EXPECT_EQ(Slot(1)->container.GetPainting(), nullptr);
    EXPECT_EQ(Slot(2)->container.GetPainting(), nullptr);
    Painting* harbour = Slot(3)->container.GetPainting();
    ASSERT_NE(harbour, nullptr);
    EXPECT_FALSE(harbour->isPortrait);
    EXPECT_TRUE(harbour->score().valid);
    EXPECT_EQ(Color32::From(harbour->source()->GetPixel(3, 4)), Color32::From(Color{0, 0, 1, 1}));
    auto* easel = FindObjectOfType<InteractableEasel>();
    ASSERT_NE(easel->painting.Get(), nullptr) << "the unfinished painting is back on the easel";
    CanvasPainter* painter = Screen()->painter.Get();
    ASSERT_NE(painter->ReadStrokeRecord(), nullptr);
    EXPECT_EQ(painter->ReadStrokeRecord()->strokes.size(), 1u);
    EXPECT_TRUE(painter->IsSprayBrushEnabled());
    EXPECT_FALSE(painter->IsLazyBrushEnabled());
    EXPECT_FALSE(player->ShouldInitializeFromSave);
}

TEST_F(SavedGame, DamagedEntriesAreSkippedAndTheRestLoads) {
    Hang(0, "Good", true, Color{0, 1, 0, 1});
    Hang(1, "Also good", true, Color{1, 1, 0, 1});
    SaveNow();
    SaveData& record = player->playerSaveData;
    ASSERT_EQ(record.scenePaintings.size(), 2u);
    SerializedPainting outOfRange = record.scenePaintings[0];
    outOfRange.index = 99;
    SerializedPainting wrongSize = record.scenePaintings[0];
    wrongSize.index = 4;
    wrongSize.width = 100;
    SerializedPainting notAPicture = record.scenePaintings[0];
    notAPicture.index = 5;
    notAPicture.bytes = {1, 2, 3};
    SerializedPainting sameSlot = record.scenePaintings[0];
    record.scenePaintings[1].index = 6;
    record.scenePaintings.insert(record.scenePaintings.end(), {outOfRange, wrongSize, notAPicture, sameSlot});
    record.fame.assign(9, 0.0f);
    record.fame[static_cast<size_t>(Faction::Punk)] = 7.5f;
    record.fame[static_cast<size_t>(Faction::Hipster)] = -2.0f;
    record.easelPainting.hasPainting = false;

    Continue();
    EXPECT_EQ(Slot(0)->container.GetPainting()->score().name, "Good");
    EXPECT_EQ(Slot(6)->container.GetPainting()->score().name, "Also good");
    for (size_t i : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(Slot(i)->container.GetPainting(), nullptr) << "slot " << i;
    for (const char* why : {"names slot 99", "its record says 100 x 576", "could not be decoded", "already holds one"})
        EXPECT_TRUE(game->log().Contains(LogLevel::Warning, why)) << why;
    EXPECT_FLOAT_EQ(player->GetFame(Faction::Punk), 1.0f) << "fame is a share: clamped";
    EXPECT_FLOAT_EQ(player->GetFame(Faction::Hipster), 0.0f);
    EXPECT_EQ(FindObjectOfType<InteractableEasel>()->painting.Get(), nullptr) << "an empty easel does not open";
}

// Today's sale is in the running balance, not yet in the money; continuing restores the saved
// balances before the act's start settles them, so the sale is counted once, whether the game
// is continued at start-up or from a running game with bookings of its own.
TEST_F(SavedGame, ContinuingSettlesTheSavedDaysSalesOnce) {
    PlayerEconomy* economy = player->economy();
    economy->SetMoney(300);
    economy->RestoreBalances({}, {});
    economy->AddTransaction(50, economy->PaintingsSalesCategoryName, "Dawn");
    SaveNow();
    ASSERT_TRUE(OnDisk().runningBalance.has_value());
    const SaveData saved = player->playerSaveData;

    for (bool atStartUp : {false, true}) {
        SCOPED_TRACE(atStartUp ? "at start-up" : "from a running game");
        player->playerSaveData = saved; // the continued act saves over it; each round starts from the same save
        ASSERT_TRUE(player->SaveToDisk().ok());
        economy->AddTransaction(20, economy->PaintingsSalesCategoryName, "Unsaved");
        economy->SetMoney(999);
        if (atStartUp) player->LoadFromDisk(); // the record as a new run reads it
        Continue();
        EXPECT_EQ(economy->money(), 350);
        const auto* settled = economy->LastWeekBudget.Find(economy->PaintingsSalesCategoryName);
        ASSERT_NE(settled, nullptr);
        ASSERT_EQ(settled->size(), 1u);
        EXPECT_EQ(settled->front().name, "Dawn");
        EXPECT_EQ(economy->PlayerBudget().Find(economy->PaintingsSalesCategoryName), nullptr);
    }
}

} // namespace
} // namespace bm::test
