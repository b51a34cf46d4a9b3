// When the save or the settings cannot be written the player is told on screen, the old
// files stay whole and play goes on; once writing works again the notice goes away.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerEconomy.h"
#include "engine/scene/SceneManager.h"
#include "game/state/Player.h"
#include "game/state/SaveFile.h"
#include "game/ui/StorageProblemNotice.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace bm {
namespace {

namespace fs = std::filesystem;

// One way to make saving fail and the way to undo it. A good save already exists when block runs.
struct SaveBlockCase {
    const char* name;
    bool rootWritesAnyway;              // a permission root ignores
    std::function<void()> block, unblock; // the save folder is data/save
    const char* problem;                // part of the line shown
};

std::string NoticeSaveFolder() { return fs::path(Player::SaveFilePath()).parent_path().string(); }
// A folder placed at this path stops the writing without touching the save itself, which can
// therefore be compared byte by byte afterwards.
std::string NoticeSaveTemporary() { return SaveFile(Player::SaveFilePath()).StagingPath(); }

TEST(StorageProblemNotice, ASaveThatCannotBeWrittenIsShownAndTheOldSaveKept) {
    // The x inside keeps the folder from being empty, as an empty one would give way to a plain
    // remove.
    const SaveBlockCase cases[] = {
        {"a folder in the way", false, [] { fs::create_directories(NoticeSaveTemporary() + "/x"); }, [] { fs::remove_all(NoticeSaveTemporary()); },
         "Is a directory"},
        {"a read-only folder", true, [] { fs::permissions(NoticeSaveFolder(), fs::perms::owner_read | fs::perms::owner_exec); },
         [] { fs::permissions(NoticeSaveFolder(), fs::perms::owner_all); }, "Permission denied"},
    };
    for (const SaveBlockCase& c : cases) {
        // For root the write would succeed and the notice would not appear, so the case is left
        // out.
        if (c.rootWritesAnyway && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own, so the notice starts hidden and no failure carries
        // over.
        test::TestGame game;
        ASSERT_TRUE(game.booted()) << game.bootError();
        SceneManager::SetActiveScene(SceneManager::CreateScene("Act1.1")); // games are saved in acts
        game.Step();
        Player* player = Player::Instance();
        StorageProblemNotice* notice = StorageProblemNotice::Instance();
        ASSERT_TRUE(player && notice);
        EXPECT_FALSE(notice->shown());
        // 123 goes into the save that must survive. The 456 set later differs, so a failed save
        // that still reached the file would change its bytes.
        player->economy()->SetMoney(123);
        player->SaveGame();
        game.Step();
        auto before = ReadBinaryFile(Player::SaveFilePath());
        ASSERT_TRUE(before.ok());

        c.block();
        player->economy()->SetMoney(456);
        player->SaveGame();
        game.Step();
        ASSERT_TRUE(notice->shown());
        EXPECT_THAT(notice->message->text, ::testing::HasSubstr("The game cannot be saved"));
        EXPECT_THAT(notice->message->text, ::testing::HasSubstr(c.problem));
        EXPECT_EQ(*ReadBinaryFile(Player::SaveFilePath()), *before) << "the old save stays whole";

        const int frame = Time::frameCount;
        game.Step(30);
        EXPECT_EQ(Time::frameCount, frame + 30);
        EXPECT_EQ(player->economy()->money(), 456) << "play goes on";

        // Removing the obstacle does not clear the notice by itself; the next save that succeeds
        // does. That save holds 456, so the file now differs from the one kept before.
        c.unblock();
        player->SaveGame();
        game.Step();
        EXPECT_FALSE(notice->shown());
        EXPECT_NE(*ReadBinaryFile(Player::SaveFilePath()), *before);
    }
}

TEST(StorageProblemNotice, SettingsAndSaveProblemsShowOneLineEach) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    SceneManager::SetActiveScene(SceneManager::CreateScene("Act1.1")); // games are saved in acts
    game.Step();
    StorageProblemNotice* notice = StorageProblemNotice::Instance();
    ASSERT_NE(notice, nullptr);
    const std::string prefs = Paths::Join(Paths::ConfigPath(), "prefs.json");
    // A folder where the settings file belongs makes writing it fail, while the value in memory
    // still changes.
    fs::create_directories(prefs + "/x");
    Prefs::SetFloat("MusicVolume", 0.5f);
    game.Step();
    ASSERT_TRUE(notice->shown());
    EXPECT_THAT(notice->message->text, ::testing::StartsWith("Your settings cannot be stored"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f) << "the setting holds for the run";

    fs::create_directories(NoticeSaveTemporary() + "/x");
    Player::Instance()->SaveGame();
    game.Step();
    EXPECT_THAT(notice->message->text, ::testing::HasSubstr("Is a directory"));
    // One newline means two lines: the settings problem first and the save problem below it.
    EXPECT_EQ(std::count(notice->message->text.begin(), notice->message->text.end(), '\n'), 1);

    fs::remove_all(prefs);
    // No step follows, so the notice has to drop the settings line within this call. The line
    // about the save then moves to the top.
    Prefs::SetFloat("MusicVolume", 0.25f);
    EXPECT_TRUE(notice->shown()) << "the save still fails";
    EXPECT_THAT(notice->message->text, ::testing::StartsWith("The game cannot be saved"));
}

} // namespace
} // namespace bm
