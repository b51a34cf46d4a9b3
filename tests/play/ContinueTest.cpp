// `--continue`: the executable starts the saved act from the save file, a new game without
// one, only an act whatever the file names, and refuses a newer game's save.

#include "engine/data/FileUtil.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>

namespace bm::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each Run starts the executable as a process of its own, so the tests speak to it through files:
// a save written beforehand and the state it dumps at the end. Both lie in this test's temporary
// folder, away from a player's real data.
class ContinueRun : public ::testing::Test {
protected:
    std::string Data() const { return dir.str() + "/data"; }
    std::string SavePath() const { return Data() + "/save/savedata.sav"; }
    ExecutableRun Run(const std::string& extra = "") {
        return RunExecutable("--headless --frames 20 --continue --data-dir '" + Data() + "' --dump-state '" + dir.str() +
                             "/state.json' " + extra);
    }
    // An unreadable dump is recorded as a failure and gives a null value, so the caller's
    // comparison fails too instead of parsing nothing.
    nlohmann::json State() const {
        auto text = ReadTextFile(dir.str() + "/state.json");
        EXPECT_TRUE(text.ok());
        return text.ok() ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    void WriteSave(const SaveData& data) const { ASSERT_TRUE(SaveFile(SavePath()).Write(data).ok()); }
    // A fresh game marked as one that can be continued. The tests pass unusual amounts such as
    // 777, so that finding them again shows the file was loaded.
    static SaveData Saved(const std::string& scene, int32_t money) {
        SaveData d = SaveData::Fresh(300);
        d.CanContinue = true;
        d.sceneName = scene;
        d.money = money;
        return d;
    }
    TempDir dir;
};

TEST_F(ContinueRun, WithoutASaveANewGameStartsInTheFirstAct) {
    ExecutableRun r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, HasSubstr("No saved game to continue: starting a new game"));
    EXPECT_EQ(State()["scene"], "Act1.1");
}

TEST_F(ContinueRun, TheSavedActComesBackWithItsMoney) {
    WriteSave(Saved("Act1.1", 777));
    ExecutableRun r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, Not(HasSubstr("No saved game to continue")));
    EXPECT_EQ(State()["scene"], "Act1.1");
    EXPECT_EQ(State()["money"], 777);
}

TEST_F(ContinueRun, OnlyAnActIsContinued) {
    WriteSave(Saved("render_test", 555));
    ExecutableRun r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, HasSubstr("which is no act: continuing in \"Act1.1\""));
    EXPECT_EQ(State()["scene"], "Act1.1");
    EXPECT_EQ(State()["money"], 555) << "the rest of the game still loads";
}

TEST_F(ContinueRun, ANewerGamesSaveStopsTheStart) {
    // Starts from a valid save and raises its version by one, so the version is the sole reason to
    // refuse it. The bytes are written directly and kept, to compare with the file after the run.
    nlohmann::json newer = SaveCodec::ToJson(Saved("Act1.1", 1));
    newer[SaveCodec::VersionKey] = SaveCodec::FormatVersion + 1;
    const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(newer);
    // No run has created the save folder yet, so it has to be made before the file is written.
    ASSERT_TRUE(CreateDirectories(Data() + "/save").ok());
    ASSERT_TRUE(WriteFileAtomic(SavePath(), bytes.data(), bytes.size()).ok());
    ExecutableRun r = Run();
    EXPECT_EQ(r.exitCode, 1) << r.console;
    EXPECT_THAT(r.console, HasSubstr("newer version of the game"));
    auto after = ReadBinaryFile(SavePath());
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(*after, bytes) << "the newer save is left as it was";
}

} // namespace
} // namespace bm::test
