/*
 * Checks that the running game, the record the player holds and the save file stay in step: saving
 * under a lock, falling back to a backup, continuing, starting anew, and the limits on fame. Most
 * tests change the state through the player, step the game so that waiting saves and scene
 * components get their frame, then decode the file afresh and compare. An act must be the active
 * scene before a save, since a save that comes due elsewhere is dropped. A few tests need no game
 * and check how stored pictures decode and how scene names map to acts.
 */
#include "game/state/Player.h"
#include "game/state/SaveFile.h"

#include "engine/core/GameObject.h"
#include "engine/data/FileUtil.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/agents/AgentActionSystem.h"
#include "game/economy/PlayerEconomy.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/state/PlayerData.h"
#include "game/state/RemoveSaveOnSceneLoad.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveOnSceneLoad.h"
#include "tests/game/state/SaveFixtures.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace bm {
namespace {

namespace fs = std::filesystem;

class PlayerTest : public ::testing::Test {
protected:
    // One frame runs before the player is fetched, so the tests begin after the game's first
    // start-up frame. The null check is fatal because the tests use the pointer without asking
    // again.
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step();
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
    }

    // Makes an empty scene of that name active without loading anything. That is enough here, as
    // saving and the fame rules go by the active scene's name.
    void EnterScene(const std::string& name) { SceneManager::SetActiveScene(SceneManager::CreateScene(name)); }

    // Decodes the file itself instead of looking at playerSaveData, so a test sees what a later
    // start would read. It uses EXPECT because googletest's ASSERT cannot be used in a function
    // that returns a value.
    SaveData OnDisk() const {
        auto bytes = ReadBinaryFile(Player::SaveFilePath());
        EXPECT_TRUE(bytes) << bytes.message();
        auto decoded = SaveCodec::Decode(*bytes);
        EXPECT_TRUE(decoded) << decoded.message();
        return decoded ? *decoded : SaveData();
    }

    // Makes the next write of the save file fail: its temporary file name is taken by a folder.
    std::string BlockWrites() const {
        std::string blocker = SaveFile(Player::SaveFilePath()).StagingPath();
        // The path is returned so the test can remove the folder again and let the next save
        // through.
        fs::create_directories(blocker);
        return blocker;
    }

    // The save of the first format in place of the game's file, read as at start-up.
    void LoadFirstFormatSave() {
        // The first start has already written a save under this name, so the copy must be allowed
        // to replace it.
        fs::copy_file(test::FirstFormatSave(), Player::SaveFilePath(), fs::copy_options::overwrite_existing);
        player->LoadFromDisk();
        ASSERT_TRUE(player->CanContinueGame());
    }

    // The state of every one-shot hint of the game, none fired, in their order.
    static std::vector<SingleFireNotification> HintsNoneFired() {
        std::vector<SingleFireNotification> hints;
        // Each entry is built from the guid with false instead of being copied, so a hint that has
        // fired in the running game does not find its way into the expected list.
        for (const SingleFireNotification* h : ProgressionTutorials::Instance()->HintData()) hints.push_back({h->guid, false});
        // With an empty list the comparisons that use it would prove nothing about hints.
        EXPECT_FALSE(hints.empty());
        return hints;
    }

    test::TestGame game;
    Player* player = nullptr;
};

TEST_F(PlayerTest, FirstStartWritesAFreshSaveThatCannotBeContinued) {
    EXPECT_EQ(Player::SaveFilePath(), (game.dataDir() / "save" / "savedata.sav").string());
    EXPECT_TRUE(player->SaveFileExists());
    EXPECT_FALSE(player->CanContinueGame());
    EXPECT_EQ(player->scene(), "Act1.1");
    const SaveData disk = OnDisk();
    EXPECT_FALSE(disk.CanContinue);
    EXPECT_EQ(disk.money, 300);
    // The fresh record has 8 fame values, while a save taken from the running game has 9, as the
    // lock test below shows. A reader of the file has to cope with both lengths.
    EXPECT_EQ(disk.fame, std::vector<float>(8, 0.0f));
    // Absent is not the same as an empty list: the hints first enter the file with a real save.
    EXPECT_FALSE(disk.Hints.has_value());
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
}

TEST_F(PlayerTest, PlayerDataHoldsOneFameValuePerFaction) {
    const auto& fame = player->data()->fame;
    // The map is ordered by faction, so checking its size and both ends is enough to show that the
    // markers None and End have values of their own too.
    ASSERT_EQ(fame.size(), 9u);
    EXPECT_EQ(fame.begin()->first, Faction::None);
    EXPECT_EQ(fame.rbegin()->first, Faction::End);
}

TEST_F(PlayerTest, AddFameClampsAndFreezesSomeFactionsInTheSecondAct) {
    // In the second act, Designer and Aristocrat do not move from 0.7 or above, in either
    // direction. The value before the change decides: Minimalist at 0.6 may still pass the mark
    // and reach 0.8. Hipster is exempt, and in Act3.1 Designer moves again. Elsewhere the sum is
    // clamped to 0..1: 0.8 + 0.5 gives 1.0 and 0.1 - 0.5 gives 0.
    const struct {
        const char* scene;
        Faction faction;
        float start, amount, expected;
    } cases[] = {
        {"Act2.1", Faction::Designer, 0.7f, 0.2f, 0.7f},
        {"Act2.1", Faction::Designer, 0.7f, -0.2f, 0.7f},
        {"Act2.2", Faction::Aristocrat, 0.9f, -0.5f, 0.9f},
        {"Act2.1", Faction::Minimalist, 0.6f, 0.2f, 0.8f}, // below 0.7 it still moves
        {"Act2.1", Faction::Hipster, 0.7f, 0.2f, 0.9f},
        {"Act3.1", Faction::Designer, 0.7f, 0.2f, 0.9f},
        {"Act3.1", Faction::Expressionist, 0.8f, 0.5f, 1.0f},
        {"Act1.1", Faction::Punk, 0.1f, -0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " faction " + std::to_string(static_cast<int>(c.faction)));
        EnterScene(c.scene);
        // Sets the start value directly, past the rules of AddFame, so that a row does not depend
        // on what the rows before it left behind.
        player->data()->fame.at(c.faction).SetValue(c.start);
        int updates = 0;
        auto id = player->OnFameUpdate.Add([&] { ++updates; });
        player->AddFame(c.faction, c.amount);
        player->OnFameUpdate.Remove(id);
        EXPECT_FLOAT_EQ(player->GetFame(c.faction), c.expected);
        // The event fires once per call, also in the frozen rows where the value stays the same,
        // so listeners must not take it as proof of a change.
        EXPECT_EQ(updates, 1);
    }
    // Fame set in an Act3.1 row outlives the later change of scene, and the clamp gives exactly 1
    // rather than something close to it.
    EXPECT_EQ(player->GetFame(Faction::Expressionist), 1.0f);
}

TEST_F(PlayerTest, EndlessFameIsAMultiplierOnlyInEndlessGames) {
    // The multiplier is stored at once but reads as the neutral 1.0 until the endless flag is set.
    // The same 1.7 then appears without being set again.
    Player::SetEndlessFame(1.7f);
    EXPECT_EQ(Player::EndlessFame(), 1.0f);
    player->IsEndlessMode = true;
    EXPECT_EQ(Player::EndlessFame(), 1.7f);
}

TEST_F(PlayerTest, SaveWaitsForTheLockAndRecordsTheState) {
    EnterScene("Act2.1");
    player->economy()->SetMoney(432);
    player->AddFame(Faction::Punk, 0.4f);
    player->LockSaving();
    player->SaveGame();
    player->SaveGame(); // one pending save at a time
    EXPECT_TRUE(player->IsSaving);
    // A copy of the handle, taken to show that the save is waiting in a routine while the lock is
    // held.
    const RoutineHandle pending = player->lockRoutine;
    EXPECT_TRUE(pending.IsRunning());
    // Three frames pass under the lock and the file still holds the record from the first start,
    // which cannot be continued.
    game.Step(3);
    EXPECT_FALSE(OnDisk().CanContinue);

    player->UnlockSaving();
    // The waiting routine needs a frame to see that the lock is gone; the file is checked after
    // that frame.
    game.Step();
    EXPECT_FALSE(player->IsSaving);
    EXPECT_FALSE(player->lockRoutine.IsRunning());
    const SaveData disk = OnDisk();
    EXPECT_TRUE(disk.CanContinue);
    EXPECT_EQ(disk.sceneName, "Act2.1");
    EXPECT_EQ(disk.money, 432);
    // The size is asserted first because the next line uses the faction's number as an index into
    // the list.
    ASSERT_EQ(disk.fame.size(), 9u);
    EXPECT_FLOAT_EQ(disk.fame[static_cast<int>(Faction::Punk)], 0.4f);
    EXPECT_TRUE(player->CanContinueGame());
    EXPECT_EQ(player->scene(), "Act2.1");

    // Without a lock the save is written at once.
    player->economy()->SetMoney(10);
    // There is no step between this call and the check, so the write must happen within the call
    // itself.
    player->SaveGame();
    EXPECT_EQ(OnDisk().money, 10);
}

TEST_F(PlayerTest, EndlessGamesAreNeverSaved) {
    player->IsEndlessMode = true;
    EnterScene("Act1.1");
    player->economy()->SetMoney(999);
    player->SaveGame();
    // IsValid is a stricter question than IsRunning: no routine may have been started at all, not
    // merely have ended.
    EXPECT_FALSE(player->lockRoutine.IsValid());
    EXPECT_FALSE(player->IsSaving);
    GameObject* go = GameObject::Create("Saver");
    // The scene's own saver is a second way to a save and must respect the endless flag too. The
    // 300 found below is still the record of the first start.
    go->AddComponent<SaveOnSceneLoad>();
    game.Step(2);
    EXPECT_EQ(OnDisk().money, 300);
    EXPECT_FALSE(OnDisk().CanContinue);
}

// A save that comes due while a scene change has made the transition scene active records no
// act: it is dropped, the file keeps the last act's save, and the next save goes through.
TEST_F(PlayerTest, ASaveDueOutsideAnActIsDroppedAndTheNextActSaves) {
    EnterScene("Act1.1");
    player->economy()->SetMoney(120);
    player->SaveGame();
    game.Step(2);
    // Fatal, since the rest of the test relies on a known earlier save of 120 to tell a dropped
    // save from a written one.
    ASSERT_EQ(OnDisk().money, 120);

    player->LockSaving(); // an evaluation holds the save back...
    player->economy()->SetMoney(130);
    player->SaveGame();
    EnterScene("transition"); // ...while a scene change begins
    // The lock is released after the scene has changed. The save was asked for in an act, yet it
    // is the scene at the time of writing that counts.
    player->UnlockSaving();
    game.Step(2);
    EXPECT_FALSE(player->IsSaving);
    EXPECT_TRUE(game.log().Contains("Save dropped: the scene \"transition\" is no act"));
    EXPECT_EQ(OnDisk().money, 120);
    EXPECT_EQ(OnDisk().sceneName, "Act1.1");

    EnterScene("Act1.1");
    player->SaveGame();
    game.Step(2);
    // The 130 was not lost with the dropped save: it stayed in the running game and reaches the
    // file once an act is active again.
    EXPECT_EQ(OnDisk().money, 130);
}

TEST_F(PlayerTest, AFailedSaveIsLoggedAndTheNextOneTriesAgain) {
    EnterScene("Act1.1");
    player->economy()->SetMoney(77);
    const std::string blocker = BlockWrites();
    // Nothing holds the lock, so the attempt is made, fails and is logged within this call. Both
    // the routine and IsSaving must be clear afterwards, or the next save would be taken for one
    // already pending.
    player->SaveGame();
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Saving the game failed"));
    EXPECT_FALSE(player->lockRoutine.IsRunning());
    EXPECT_FALSE(player->IsSaving);
    // The write fails at the temporary file, before the real one is replaced, so the old record
    // with its 300 can still be read.
    EXPECT_EQ(OnDisk().money, 300);

    fs::remove(blocker);
    player->SaveGame();
    EXPECT_EQ(OnDisk().money, 77);
}

TEST_F(PlayerTest, SavedHistoryIsARandomSampleOfAtMostTen) {
    EnterScene("Act3.2");
    for (int i = 0; i < 14; ++i) {
        PaintingScore score = test::FullScore(0.0f);
        // Numbered names make the paintings distinguishable, which the check for repeats in the
        // saved sample depends on.
        score.name = "Sold " + std::to_string(i);
        // The last argument is the opposite of isLandscape: for i = 0 it is true and
        // history[0].isLandscape comes out false, for i = 1 the reverse.
        player->AddHistoricalPainting(Texture2D(8, 6), score, i % 2 == 0);
    }
    const auto history = player->GetHistoricalPaintings();
    // The running game keeps all 14 in the order they were added; the limit of ten applies to the
    // file.
    ASSERT_EQ(history.size(), 14u);
    EXPECT_EQ(history[0].score.name, "Sold 0");
    EXPECT_EQ(history[0].actMadeIn, SerializedHistoricalPainting::Act::Act3);
    EXPECT_FALSE(history[0].isLandscape);
    EXPECT_TRUE(history[1].isLandscape);
    EXPECT_EQ(history[13].score.name, "Sold 13");

    player->SaveGame();
    const SaveData disk = OnDisk();
    ASSERT_EQ(disk.historicalPaintings.size(), 10u);
    std::set<std::string> names;
    for (const auto& p : disk.historicalPaintings) names.insert(p.score.name);
    // Ten entries with ten different names: the sample takes no painting twice. Which ones are
    // chosen is random, so the test looks at the count and the form of the names and not at their
    // order.
    EXPECT_EQ(names.size(), 10u);
    for (const auto& name : names) EXPECT_TRUE(name.starts_with("Sold "));

    // Clearing empties the history, so the three paintings that follow are the whole list. Being
    // fewer than ten, they are saved without a selection.
    player->Clear();
    for (int i = 0; i < 3; ++i) player->AddHistoricalPainting(Texture2D(4, 4), test::FullScore(0.0f), false);
    player->SaveGame();
    EXPECT_EQ(OnDisk().historicalPaintings.size(), 3u);
}

TEST_F(PlayerTest, SoldPictureSurvivesTheSaveFile) {
    test::EnsureRenderContext();
    Texture2D picture(5, 3);
    // Two opposite corners get different colours, so a picture that came back mirrored or upside
    // down would be noticed. The untouched middle pixel must stay transparent.
    picture.SetPixel(0, 0, Color(1, 0, 0, 1));
    picture.SetPixel(4, 2, Color(0, 0, 1, 1));
    // The picture is 5 wide and 3 high but is passed as portrait, and isLandscape comes back
    // false. The flag is stored as given and not worked out from the sides.
    player->AddHistoricalPainting(picture, test::FullScore(0.0f), true);
    EnterScene("Act1.1");
    player->SaveGame();

    // Reads the record back from the file, so the checks below cover the encoding, the write and
    // the decoding together.
    player->LoadFromDisk();
    ASSERT_EQ(player->playerSaveData.historicalPaintings.size(), 1u);
    const SerializedHistoricalPainting& stored = player->playerSaveData.historicalPaintings[0];
    EXPECT_EQ(stored.width, 5);
    EXPECT_EQ(stored.height, 3);
    EXPECT_FALSE(stored.isLandscape);
    auto texture = stored.GetTexture();
    ASSERT_EQ(texture->width(), 5);
    ASSERT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(4, 2), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(2, 1), Color(0, 0, 0, 0));
}

TEST(SavedTexture, APictureMustBeOfItsStoredSize) {
    test::EnsureRenderContext();
    Texture2D picture(5, 3);
    picture.SetPixel(1, 1, Color(1, 0, 0, 1));
    const std::vector<uint8_t> png = *picture.EncodeToPNG();
    struct Case {
        const char* what;
        int32_t width, height;
        int expectedWidth, expectedHeight;
        const char* warning; // nullptr: the picture decodes
    };
    // The bytes are the same 5 x 3 picture in each row; just the recorded size changes. A mismatch
    // gives a blank texture of the recorded size, so callers still get the dimensions they expect.
    // Turning the sides keeps the 15 pixels but is refused as well. 40000 x 40000 would be 1.6
    // billion pixels, so the blank shrinks to 1 x 1.
    const Case cases[] = {
        {"its own size", 5, 3, 5, 3, nullptr},
        {"another size", 6, 2, 6, 2, "its picture is 5 x 3 pixels, its record says 6 x 2"},
        {"turned", 3, 5, 3, 5, "its record says 3 x 5"},
        {"a size no picture can have", 40000, 40000, 1, 1, "claims 40000 x 40000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per row, so that a warning from one row cannot satisfy or spoil the next.
        LogCapture log;
        SerializedPainting stored;
        stored.bytes = png;
        stored.width = c.width;
        stored.height = c.height;
        auto texture = stored.GetTexture();
        EXPECT_EQ(texture->width(), c.expectedWidth);
        EXPECT_EQ(texture->height(), c.expectedHeight);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 0, 0, 0));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
            EXPECT_EQ(texture->GetPixel(1, 1), Color(1, 0, 0, 1));
        }
    }
}

TEST(SavedTexture, EaselCanvasDecodesForPaintingAndBadBytesGiveABlankTexture) {
    test::EnsureRenderContext();
    Texture2D canvas(4, 4);
    canvas.SetPixel(1, 2, Color(0, 1, 0, 1));
    SerializedEaselPainting easel;
    easel.bytes = *canvas.EncodeToPNG();
    easel.width = 4;
    easel.height = 4;
    easel.hasPainting = true;
    auto texture = easel.GetTexture();
    // The easel's picture is painted on further, so it must come back in this format and with
    // point filtering, not merely with the right pixels.
    EXPECT_EQ(texture->format(), TextureFormat::ARGB32);
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);
    EXPECT_EQ(texture->GetPixel(1, 2), Color(0, 1, 0, 1));

    LogCapture log;
    SerializedPainting broken;
    // These bytes do not decode as a picture. The recorded 6 x 2 then gives the size of the blank
    // texture that replaces it.
    broken.bytes = test::FakePng(3, 40);
    broken.width = 6;
    broken.height = 2;
    auto blank = broken.GetTexture();
    EXPECT_EQ(blank->width(), 6);
    EXPECT_EQ(blank->height(), 2);
    EXPECT_EQ(blank->GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be decoded"));
}

TEST(SerializedHistoricalPainting, ActComesFromTheExactSceneName) {
    using Act = SerializedHistoricalPainting::Act;
    // The whole name must match a known act: "Act3.5" starts like a scene of the third act and is
    // still Unknown, as is "ActWin3.1".
    const std::pair<const char*, Act> cases[] = {
        {"Act1.1", Act::Act1}, {"Act2.1", Act::Act2}, {"Act2.2", Act::Act2}, {"Act3.1", Act::Act3},
        {"Act3.4", Act::Act3}, {"Act3.5", Act::Unknown}, {"ActWin3.1", Act::Unknown}, {"main", Act::Unknown},
    };
    for (const auto& [scene, act] : cases) EXPECT_EQ(SerializedHistoricalPainting::ActOfScene(scene), act) << scene;
}

TEST_F(PlayerTest, ClearStartsANewGame) {
    PlayerEconomy* economy = player->economy();
    economy->AddTransaction(120, "Sales", "Sunrise");
    economy->AddTransaction(-30, "Upgrades", "frame");
    economy->SetMoney(50);
    player->AddFame(Faction::Mats, 0.5f);
    player->AddHistoricalPainting(Texture2D(4, 4), test::FullScore(0.0f), false);
    int fameEvents = 0;
    // The test gives Hipster no fame, yet one event is expected on Clear(): the reset notifies
    // listeners even when the value was already 0.
    player->data()->fame.at(Faction::Hipster).Add([&](float) { ++fameEvents; });

    player->Clear();
    EXPECT_EQ(economy->money(), 300);
    // The current budget moves into last week's instead of being thrown away, so the sales of 120
    // are found there while the new budget starts empty.
    EXPECT_EQ(economy->LastWeekBudget.Sum("Sales"), 120);
    EXPECT_TRUE(economy->PlayerBudget().Empty());
    EXPECT_EQ(player->GetFame(Faction::Mats), 0.0f);
    EXPECT_EQ(fameEvents, 1);
    EXPECT_TRUE(player->GetHistoricalPaintings().empty());
}

// The store's first four bytes count its histograms; Clear() zeroes them for a story game only.
TEST_F(PlayerTest, ClearEmptiesThePaintingHistogramsOfStoryGamesOnly) {
    const fs::path store = game.dataDir() / "phists.data";
    auto storedCount = [&] {
        std::ifstream in(store, std::ios::binary);
        uint8_t count[4] = {};
        in.read(reinterpret_cast<char*>(count), 4);
        // Puts the count together with the lowest byte first: the bytes 03 00 00 00 read as 3.
        return count[0] | count[1] << 8 | count[2] << 16 | count[3] << 24;
    };
    // The store is rewritten with a count of 3 in each round, so the story round does not depend
    // on the endless one. The write sits in a block of its own, which closes the stream and gets
    // the bytes to the file before Clear() runs.
    for (bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless" : "story");
        { std::ofstream(store, std::ios::binary | std::ios::trunc).write("\x03\0\0\0\0\0\0\0", 8); }
        player->IsEndlessMode = endless;
        player->Clear();
        EXPECT_EQ(storedCount(), endless ? 3 : 0);
    }
}

TEST_F(PlayerTest, LeftoverRegistriesAreEmptiedWithOneWarningEach) {
    // Drops what start-up logged, so the counts below belong to the calls made here.
    game.log().Clear();
    player->ClearListsIfNeeded();
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);

    // Null entries count as leftovers too: the lists are judged by their length and not by whether
    // an entry still points to an object.
    player->CurrentlyActiveCustomers.push_back(nullptr);
    player->CurrentInteractables.push_back(nullptr);
    player->CurrentActionSystems.push_back(nullptr);
    player->ClearListsIfNeeded();
    EXPECT_TRUE(player->CurrentlyActiveCustomers.empty());
    EXPECT_TRUE(player->CurrentInteractables.empty());
    EXPECT_TRUE(player->CurrentActionSystems.empty());
    const auto lines = game.log().Lines();
    std::vector<std::string> warnings;
    for (const auto& line : lines)
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    // Compares the full list, so the order of the three warnings and the absence of a fourth are
    // part of the check.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Customers were not cleared after loading new scene, clearing",
                                                  "Interactables were not cleared after loading new scene, clearing",
                                                  "Action systems were not cleared after loading new scene, clearing"}));
}

TEST_F(PlayerTest, DamagedSaveFallsBackToTheBackupAndThenToAFreshRecord) {
    EnterScene("Act2.2");
    player->economy()->SetMoney(123);
    player->SaveGame(); // the fresh record of the first start becomes the backup
    player->economy()->SetMoney(456);
    player->SaveGame(); // the 123 save becomes the backup
    { std::ofstream(Player::SaveFilePath(), std::ios::trunc) << "not a save"; }

    // The main file does not decode, so the backup with 123 is taken. The 456 is lost, being in
    // the damaged file, which is kept under another name.
    player->LoadFromDisk();
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "is damaged"));
    EXPECT_EQ(player->playerSaveData.money, 123);
    EXPECT_TRUE(player->CanContinueGame());
    EXPECT_EQ(OnDisk().money, 123); // the file is whole again
    EXPECT_TRUE(FileExists(Player::SaveFilePath() + ".damaged"));

    { std::ofstream(Player::SaveFilePath(), std::ios::trunc) << "still not a save"; }
    { std::ofstream(Player::SaveFilePath() + ".bak", std::ios::trunc) << "nor this"; }
    // Now the backup is broken as well, and a fresh record is the last resort. The name ".damaged"
    // is taken from the first round, so this file becomes ".damaged.1" instead of replacing it.
    // The backup is set aside under its own name.
    player->LoadFromDisk();
    EXPECT_FALSE(player->CanContinueGame());
    EXPECT_EQ(player->scene(), "Act1.1");
    EXPECT_FALSE(OnDisk().CanContinue);
    EXPECT_TRUE(FileExists(Player::SaveFilePath() + ".damaged.1"));
    EXPECT_TRUE(FileExists(Player::SaveFilePath() + ".bak.damaged"));
}

TEST_F(PlayerTest, SceneComponentsSaveAndRemoveTheSaveOnTheirFirstFrame) {
    EnterScene("Act1.1");
    player->economy()->SetMoney(640);
    GameObject::Create("Saver")->AddComponent<SaveOnSceneLoad>();
    // Adding the component must not save by itself: the file is unchanged until the first frame.
    EXPECT_FALSE(OnDisk().CanContinue);
    game.Step();
    EXPECT_TRUE(OnDisk().CanContinue);
    EXPECT_EQ(OnDisk().money, 640);

    GameObject::Create("Remover")->AddComponent<RemoveSaveOnSceneLoad>();
    // The saver from above still exists during this frame. Had it saved again, the file could be
    // continued, so the check below also shows that it acts on its first frame and not on later
    // ones.
    game.Step();
    EXPECT_FALSE(player->CanContinueGame());
    EXPECT_FALSE(OnDisk().CanContinue);
}

// Continue loads the saved act and sets ShouldInitializeFromSave; the scene's SaveOnSceneLoad
// must restore that game before it saves, or the save overwrites it with a fresh game.
TEST_F(PlayerTest, ContinuingRestoresTheSavedGameBeforeSavingIt) {
    test::EnsureRenderContext();
    LoadFirstFormatSave();
    EXPECT_EQ(player->scene(), "Act2.2");
    // Loading fills the record in playerSaveData and leaves the running game alone: the record's
    // 1234 is not yet in the economy, which still has its starting 300.
    EXPECT_EQ(player->economy()->money(), 300);
    EnterScene(player->scene());
    // The flag tells the scene's saver to restore first. It must be cleared afterwards, or a later
    // scene would put the old state back over newer progress.
    player->ShouldInitializeFromSave = true;
    GameObject::Create("Saver")->AddComponent<SaveOnSceneLoad>();
    game.Step();

    EXPECT_FALSE(player->ShouldInitializeFromSave);
    // The fixture with the same contents as the first-format file, used as the expected values for
    // both the running game and the rewritten save.
    const SaveData full = test::FullSave();
    EXPECT_EQ(player->economy()->money(), 1234);
    for (int32_t f = 0; f < FactionCount; ++f) EXPECT_EQ(player->GetFame(static_cast<Faction>(f)), full.fame[static_cast<size_t>(f)]);
    ASSERT_EQ(player->GetHistoricalPaintings().size(), 1u);
    EXPECT_EQ(player->GetHistoricalPaintings()[0].score, full.historicalPaintings[0].score);

    // The save that followed wrote the same game back, walls, easel and hints included.
    const SaveData disk = OnDisk();
    EXPECT_TRUE(disk.CanContinue);
    EXPECT_EQ(disk.sceneName, "Act2.2");
    EXPECT_EQ(disk.money, 1234);
    EXPECT_EQ(disk.fame, full.fame);
    ASSERT_EQ(disk.scenePaintings.size(), 2u);
    // The second entry has index 3, so the stored index is not its place in the list and has to
    // survive the round trip on its own.
    EXPECT_EQ(disk.scenePaintings[1].index, 3);
    EXPECT_TRUE(disk.easelPainting.hasPainting);
    // The saved hints name none of the game's hints: every hint is written back, none fired.
    ASSERT_TRUE(disk.Hints.has_value());
    EXPECT_EQ(*disk.Hints, HintsNoneFired());
    EXPECT_EQ(disk.historicalPaintings.size(), 1u);

    // The pictures of the first format decode at their stored sizes.
    struct Picture {
        std::shared_ptr<Texture2D> texture;
        int width, height;
        uint8_t blue;
    };
    // The last number is the blue value from which the expected pixels are built. It differs per
    // picture, so two pictures stored in each other's place would fail even if their sizes agreed.
    const Picture pictures[] = {
        {disk.easelPainting.GetTexture(), 12, 8, 1},
        {disk.scenePaintings[0].GetTexture(), 8, 6, 2},
        {disk.scenePaintings[1].GetTexture(), 6, 8, 3},
        {disk.historicalPaintings[0].GetTexture(), 5, 3, 4},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(static_cast<int>(p.blue));
        ASSERT_EQ(p.texture->width(), p.width);
        ASSERT_EQ(p.texture->height(), p.height);
        // Compares in 8-bit colour, the form the expected pixels come in, instead of comparing
        // floating-point channels.
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(Color32::From(p.texture->GetPixel(x, y)), test::FirstFormatPixel(x, y, p.blue)) << x << ", " << y;
    }
    // No warning during the whole run also means that none of the pictures was replaced by a blank
    // one and that no backup was needed.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
}

TEST_F(PlayerTest, ANewStoryGameSavesNothingOfTheOldOne) {
    LoadFirstFormatSave();
    // The game is not endless here, so Clear() also resets the held record. Otherwise the walls,
    // easel picture and unlocked spray tool of the old game would remain in it.
    player->Clear();
    EXPECT_FALSE(player->CanContinueGame());
    EXPECT_TRUE(player->playerSaveData.scenePaintings.empty());
    EXPECT_FALSE(player->playerSaveData.easelPainting.hasPainting);
    EXPECT_FALSE(player->playerSaveData.sprayToolUnlocked);
    EXPECT_FALSE(player->playerSaveData.Hints.has_value());

    EnterScene("Act1.1");
    // Saving afterwards shows that the old contents do not come back by way of the file either,
    // whether from the record or from the running game.
    player->SaveGame();
    const SaveData disk = OnDisk();
    EXPECT_TRUE(disk.CanContinue);
    EXPECT_EQ(disk.sceneName, "Act1.1");
    EXPECT_EQ(disk.money, 300);
    EXPECT_TRUE(disk.scenePaintings.empty());
    EXPECT_TRUE(disk.easelPainting.bytes.empty());
    EXPECT_FALSE(disk.easelPainting.hasPainting);
    EXPECT_FALSE(disk.sprayToolUnlocked);
    EXPECT_TRUE(disk.historicalPaintings.empty());
    // After Clear() the hints were absent; the first save writes them in full, with none fired.
    ASSERT_TRUE(disk.Hints.has_value());
    EXPECT_EQ(*disk.Hints, HintsNoneFired());
}

// An endless game is never saved, so the story's save stays continuable behind it.
TEST_F(PlayerTest, AnEndlessGameLeavesTheStorysSaveAlone) {
    LoadFirstFormatSave();
    // Set before Clear(), which decides by this flag whether the story's record is wiped. The test
    // above makes the same call without it and ends with an empty record.
    player->IsEndlessMode = true;
    player->Clear();
    EXPECT_TRUE(player->CanContinueGame());
    EXPECT_EQ(player->scene(), "Act2.2");
    EXPECT_EQ(player->playerSaveData.scenePaintings.size(), 2u);
}

TEST_F(PlayerTest, TheSaveLockNeverGoesBelowZero) {
    EnterScene("Act1.1");
    // A release without a lock leaves the level at 0. Were it to drop to -1, the next LockSaving()
    // would bring it just to 0 and the save below would go through at once instead of waiting.
    player->UnlockSaving();
    EXPECT_EQ(player->lockLevel, 0);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "save lock was released more often than it was taken"));

    // An evaluation takes the lock: the save waits for it, the stray unlock above notwithstanding.
    player->LockSaving();
    player->economy()->SetMoney(55);
    player->SaveGame();
    game.Step(2);
    EXPECT_TRUE(player->IsSaving);
    EXPECT_FALSE(OnDisk().CanContinue);
    player->UnlockSaving();
    game.Step();
    EXPECT_EQ(OnDisk().money, 55);
    EXPECT_EQ(player->lockLevel, 0);
}

TEST_F(PlayerTest, FameIgnoresUnknownFactionsAndRefusesAmountsThatAreNotFinite) {
    int updates = 0;
    player->OnFameUpdate.Add([&] { ++updates; });
    // One number just past the last faction and one below the first. Both must be caught before
    // the lookup, since the fame map has no entry for them.
    for (Faction bad : {static_cast<Faction>(FactionCount), static_cast<Faction>(-1)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        // Cleared per round so that the messages found belong to this faction and not to the one
        // before.
        game.log().Clear();
        EXPECT_EQ(player->GetFame(bad), 0.0f);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "GetFame: there is no faction"));
        player->AddFame(bad, 0.5f);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "AddFame: there is no faction"));
    }
    EXPECT_EQ(updates, 0);

    // Starts from 0.4 to show that a refused amount leaves the old value exactly as it was. The
    // comparison can be exact because nothing is added.
    player->data()->fame.at(Faction::Hipster).SetValue(0.4f);
    for (float amount : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(amount);
        game.log().Clear();
        player->AddFame(Faction::Hipster, amount);
        EXPECT_EQ(player->GetFame(Faction::Hipster), 0.4f);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "AddFame: refusing"));
    }
    EXPECT_EQ(updates, 0);

    // A value that is not finite, written past AddFame, counts as 0.
    player->data()->fame.at(Faction::Punk).SetValue(std::numeric_limits<float>::quiet_NaN());
    // Adding to NaN gives NaN again, so the faction would be stuck for good. Taken as 0, the value
    // becomes 0 + 0.25 = 0.25, and the one event counted below is from this call.
    player->AddFame(Faction::Punk, 0.25f);
    EXPECT_EQ(player->GetFame(Faction::Punk), 0.25f);
    EXPECT_EQ(updates, 1);
}

// The save of a newer game stays as it is: this run plays with a fresh record that is never written.
TEST_F(PlayerTest, ANewerGamesSaveIsNeverWrittenOver) {
    nlohmann::json newer = SaveCodec::ToJson(test::FullSave());
    // One version above the current format is enough to count as newer. The record is otherwise
    // complete and decodable, so the version alone keeps it from being loaded.
    newer[SaveCodec::VersionKey] = SaveCodec::FormatVersion + 1;
    const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(newer);
    { std::ofstream(Player::SaveFilePath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())); }

    player->LoadFromDisk();
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "newer version of the game"));
    EXPECT_FALSE(player->CanContinueGame());
    EXPECT_EQ(player->scene(), "Act1.1");

    EnterScene("Act1.1");
    player->SaveGame();
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Saving the game failed: not written, since"));
    // Tries the other ways to the file as well: clearing the save, and the two scene components on
    // their first frame. The refusal has to hold for them as it does for SaveGame().
    player->ClearSave();
    GameObject::Create("Remover")->AddComponent<RemoveSaveOnSceneLoad>();
    GameObject::Create("Saver")->AddComponent<SaveOnSceneLoad>();
    game.Step(2);

    // Compares byte for byte, since a rewrite with equal contents would also count as touching the
    // file. The listing below shows that no backup, staging or ".damaged" file was put beside it.
    EXPECT_EQ(*ReadBinaryFile(Player::SaveFilePath()), bytes);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(Player::SaveFilePath()).parent_path())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"savedata.sav"});
}

// An entry whose object went without taking itself out reads empty instead of dangling.
TEST_F(PlayerTest, RegistriesReadEmptyOnceTheirObjectsAreGone) {
    GameObject* go = GameObject::Create("Visitor");
    go->SetActive(false); // never awoken, so it never registers nor unregisters itself
    auto* system = go->AddComponent<AgentActionSystem>();
    // The list may already have entries from the game, so the later size check is relative to this
    // count.
    const size_t before = player->CurrentActionSystems.size();
    player->CurrentActionSystems.push_back(system);
    EXPECT_EQ(player->CurrentActionSystems.back().Get(), system);

    Object::Destroy(go);
    // Destroy takes effect by the end of the step. The entry keeps its place in the list and reads
    // null, so code that walks the registry must expect empty entries until ClearListsIfNeeded()
    // removes them.
    game.Step();
    ASSERT_EQ(player->CurrentActionSystems.size(), before + 1);
    EXPECT_EQ(player->CurrentActionSystems.back().Get(), nullptr);
    player->ClearListsIfNeeded();
    EXPECT_TRUE(player->CurrentActionSystems.empty());
}

} // namespace
} // namespace bm
