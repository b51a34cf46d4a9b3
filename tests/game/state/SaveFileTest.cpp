/*
 * Exercises saving and loading through real files in a temporary folder, including damage,
 * refusal, failed writes and a process killed while it saves. The tests tell generations of the
 * save apart by the money value alone: a first Write leaves one file, and a second moves that one
 * to the backup. They then spoil files behind the class's back and check which source Read
 * reports, what it logs and which names are left in the folder. Read is not a passive query, since
 * it renames damaged files and deletes leftover temporaries, so the order of Read and the file
 * checks matters.
 */
#include "game/state/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "game/state/SaveCodec.h"
#include "tests/game/state/SaveFixtures.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <thread>

namespace bm {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path();
        // The "save" folder is deliberately not created here, so the first Write has to make it.
        // WriteRaw and Files need it to exist already: an ofstream makes no folders and would fail
        // silently, and directory_iterator throws.
        path = (root / "save" / "savedata.sav").string();
    }

    // The fixture record holds money -1234, so a distinct amount set here marks which generation a
    // later read returned.
    static SaveData WithMoney(int32_t money) {
        SaveData d = test::FullSave();
        d.money = money;
        return d;
    }
    // Goes round SaveFile, so no staging, backup or validation takes place. The stream closes at
    // the end of the function, so the bytes are in the file before the caller reads it.
    static void WriteRaw(const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Directory order is unspecified, hence the sort. Tests compare the whole list, so an
    // unexpected leftover fails them just as a missing file does.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / "save")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    fs::path root;
    std::string path;
};

TEST_F(SaveFileTest, WriteCreatesTheFolderAndKeepsThePreviousSaveAsBackup) {
    SaveFile file(path);
    EXPECT_FALSE(file.Exists());
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    EXPECT_TRUE(file.Exists());
    // The first write had no earlier save to keep, so there must be no backup yet.
    EXPECT_FALSE(FileExists(file.BackupPath()));

    ASSERT_TRUE(file.Write(WithMoney(200)).ok());
    // Decoded directly rather than through Read, which could rename or remove files before the
    // folder is listed below.
    auto backup = SaveCodec::Decode(*ReadBinaryFile(file.BackupPath()));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->money, 100);

    LogCapture log;
    SaveFile::Loaded loaded = file.Read();
    EXPECT_EQ(loaded.source, SaveFile::Source::File);
    EXPECT_EQ(loaded.data.money, 200);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"savedata.sav", "savedata.sav.bak"}));
}

TEST_F(SaveFileTest, NoFileReadsNothingWithoutWarnings) {
    LogCapture log;
    // Not even the folder exists at this point: a first start must count as having no save, not as
    // an error.
    EXPECT_EQ(SaveFile(path).Read().source, SaveFile::Source::Nothing);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveFileTest, DamagedSaveIsSetAsideAndTheBackupIsRead) {
    SaveFile file(path);
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    ASSERT_TRUE(file.Write(WithMoney(200)).ok());
    // A valid encoded save, needed only as the source of the truncated case; the loop below
    // rebuilds the folder for each case.
    const std::vector<uint8_t> good = *ReadBinaryFile(path);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The first three are broken as data. The last is well-formed CBOR with the right type name,
    // so parsing succeeds and the refusal has to come from checking the record's fields.
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"empty", {}},
        {"random bytes", {0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0x00, 0xff}},
        {"a CBOR map of another shape", nlohmann::json::to_cbor(nlohmann::json{{"$type", "SaveData"}, {"money", 5}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start each case from an empty folder: Read moves the bad file to ".damaged", and one
        // left from the previous case would push the next to a numbered name.
        fs::remove_all(root / "save");
        ASSERT_TRUE(file.Write(WithMoney(100)).ok());
        ASSERT_TRUE(file.Write(WithMoney(200)).ok());
        WriteRaw(path, c.bytes);

        LogCapture log;
        SaveFile::Loaded loaded = file.Read();
        EXPECT_EQ(loaded.source, SaveFile::Source::Backup);
        EXPECT_EQ(loaded.data.money, 100);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
        // The damaged file was renamed, not copied, so nothing stands under the save's own name
        // until the next Write.
        EXPECT_FALSE(file.Exists());
        auto kept = ReadBinaryFile(path + ".damaged");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, c.bytes);
    }
}

TEST_F(SaveFileTest, BothDamagedReadNothingAndEarlierDamagedFilesAreNotOverwritten) {
    SaveFile file(path);
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    ASSERT_TRUE(file.Write(WithMoney(200)).ok());
    WriteRaw(path, {1, 2, 3});
    WriteRaw(file.BackupPath(), {4, 5, 6});
    // Stands for the remains of earlier damage. The main file's bytes {1, 2, 3} must therefore go
    // to ".damaged.1", while the backup, whose ".damaged" name is still free, takes it without a
    // number.
    WriteRaw(path + ".damaged", {9});

    LogCapture log;
    EXPECT_EQ(file.Read().source, SaveFile::Source::Nothing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Backup save file"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"savedata.sav.bak.damaged", "savedata.sav.damaged", "savedata.sav.damaged.1"}));
    EXPECT_EQ(*ReadBinaryFile(path + ".damaged"), std::vector<uint8_t>{9});
    EXPECT_EQ(*ReadBinaryFile(path + ".damaged.1"), (std::vector<uint8_t>{1, 2, 3}));
}

// A newer game's save is neither damaged nor replaced by its backup: both stay as they are.
TEST_F(SaveFileTest, NewerFormatIsRefusedAndLeftUntouched) {
    // Built from a valid record, so the version number and the unknown field are the only things
    // that set it apart from a readable save.
    nlohmann::json newer = SaveCodec::ToJson(WithMoney(300));
    newer[SaveCodec::VersionKey] = SaveCodec::FormatVersion + 1;
    newer["addedLater"] = "a field this game does not know";
    const std::vector<uint8_t> newerBytes = nlohmann::json::to_cbor(newer);
    const std::vector<uint8_t> damaged = {1, 2, 3};

    struct Case {
        const char* what;
        bool mainNewer; // else the main file is damaged and the backup newer
    };
    // Both places are tried because Read reaches the backup only after giving up on the main file,
    // and a newer backup must be refused there as well.
    for (const Case c : {Case{"the save", true}, Case{"the backup of a damaged save", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "save");
        SaveFile file(path);
        ASSERT_TRUE(file.Write(WithMoney(100)).ok());
        ASSERT_TRUE(file.Write(WithMoney(200)).ok());
        WriteRaw(c.mainNewer ? path : file.BackupPath(), newerBytes);
        if (!c.mainNewer) WriteRaw(path, damaged);
        // Taken after the raw writes: it is the money 100 save in the first case and the newer
        // bytes in the second. Either way Read must not change it.
        const std::vector<uint8_t> backupBefore = *ReadBinaryFile(file.BackupPath());

        LogCapture log;
        SaveFile::Loaded loaded = file.Read();
        EXPECT_EQ(loaded.source, SaveFile::Source::Newer);
        // The message must name both the format found and the highest one readable, so that the
        // player can tell why the save was refused.
        const std::string versions = "newer version of the game (save format " + std::to_string(SaveCodec::FormatVersion + 1) +
                                     "; this game reads formats up to " + std::to_string(SaveCodec::FormatVersion) + ")";
        EXPECT_NE(loaded.problem.find(versions), std::string::npos) << loaded.problem;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "will not save over it"));
        if (c.mainNewer) {
            EXPECT_EQ(*ReadBinaryFile(path), newerBytes);
            EXPECT_EQ(Files(), (std::vector<std::string>{"savedata.sav", "savedata.sav.bak"}));
        } else {
            // A newer backup does not stop the damaged main file from being set aside; only the
            // newer file keeps its name.
            EXPECT_EQ(*ReadBinaryFile(path + ".damaged"), damaged);
            EXPECT_EQ(Files(), (std::vector<std::string>{"savedata.sav.bak", "savedata.sav.damaged"}));
        }
        EXPECT_EQ(*ReadBinaryFile(file.BackupPath()), backupBefore);
    }
}

TEST_F(SaveFileTest, ARecordTheReaderWouldRefuseIsNotWritten) {
    SaveFile file(path);
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    SaveData bad = WithMoney(200);
    // One bad element in an otherwise valid record, so the error can be checked for naming the
    // exact field and index.
    bad.fame[3] = std::numeric_limits<float>::infinity();
    const Status written = file.Write(bad);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find("fame[3]: not a finite number"), std::string::npos) << written.message();
    // Still 100 and still no backup: the refusal came before any file was moved. Had the old save
    // been rotated first, it would now be in the backup.
    EXPECT_EQ(file.Read().data.money, 100);
    EXPECT_FALSE(FileExists(file.BackupPath()));
}

TEST_F(SaveFileTest, OversizedFileIsDamagedWithoutBeingRead) {
    SaveFile file(path);
    // Written once, so there is no backup to fall back on and Read ends with Nothing. One byte
    // over the limit is the smallest size that must be refused.
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    fs::resize_file(path, SaveFile::MaxFileBytes + 1); // sparse: costs no disk
    LogCapture log;
    EXPECT_EQ(file.Read().source, SaveFile::Source::Nothing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too large"));
}

TEST_F(SaveFileTest, LeftoverTemporariesAreRemovedOnRead) {
    SaveFile file(path);
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    // One leftover of the save and one of the backup, under different name patterns; Read must
    // clear both and still load the good save beside them.
    WriteRaw(path + ".tmp.4242", {1});
    WriteRaw(path + ".bak.tmp", {2});
    EXPECT_EQ(file.Read().source, SaveFile::Source::File);
    EXPECT_EQ(Files(), std::vector<std::string>{"savedata.sav"});
}

TEST_F(SaveFileTest, AFailedWriteLeavesBothEarlierGenerations) {
    SaveFile file(path);
    ASSERT_TRUE(file.Write(WithMoney(100)).ok());
    ASSERT_TRUE(file.Write(WithMoney(150)).ok());
    // The staged file cannot be made where a folder of its name stands.
    fs::create_directory(file.StagingPath());
    // The failure comes while staging, before either generation moves. If the rotation ran first,
    // the backup would hold 150 instead of 100.
    EXPECT_FALSE(file.Write(WithMoney(200)).ok());
    fs::remove(file.StagingPath());
    EXPECT_EQ(file.Read().data.money, 150);
    // The backup is opened as a save in its own right, so it passes through the same checks as a
    // main file.
    EXPECT_EQ(SaveFile(file.BackupPath()).Read().data.money, 100) << "the backup is the generation before, not a copy";
}

// A process killed at a random moment of a save must leave the old or the new save,
// both readable, never a damaged file.
TEST_F(SaveFileTest, KilledWhileSavingLeavesTheOldOrTheNewSave) {
    SaveData oldSave = WithMoney(111);
    SaveData newSave = WithMoney(222);
    // Big enough that a write takes a while, so kills land inside it.
    oldSave.easelPainting.bytes = test::FakePng(1, size_t{1} << 20);
    // The fill bytes differ (1 and 2), so a picture mixing both saves would match neither in the
    // comparisons below.
    newSave.easelPainting.bytes = test::FakePng(2, size_t{1} << 20);

    SaveFile file(path);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(file.Write(newSave).ok());
    // Measures one complete write on this machine, to scale the kill delays to its speed.
    const auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    constexpr int Trials = 200;
    std::mt19937 rng(20261223);
    // Delays run from zero to one and a half writes: if a write takes 4000 us, up to 6000 us.
    // Kills can so fall before, during and after the save. The fixed seed repeats the delays,
    // though where a kill lands still depends on scheduling.
    std::uniform_int_distribution<long> delay(0, writeTime.count() * 3 / 2);
    int loadedOld = 0, loadedNew = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        // Puts the old save back as the main file, whatever the previous trial left, so both
        // outcomes are possible again.
        ASSERT_TRUE(file.Write(oldSave).ok());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit, which skips exit handlers and the flushing of stdio
            // buffers copied from the parent; a plain return would carry on running the tests in a
            // second process.
            const Status written = file.Write(newSave);
            ::_exit(written.ok() ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Wait until the child is gone before reading, or it could still be writing during Read.
        // The status is not examined, since a finished child and a killed one are both valid.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        LogCapture log;
        SaveFile::Loaded loaded = file.Read();
        ASSERT_EQ(loaded.source, SaveFile::Source::File) << "trial " << trial;
        ASSERT_EQ(log.Count(LogLevel::Warning), 0) << "trial " << trial;
        // Money decides which save this claims to be; the picture must then belong to the same
        // one.
        if (loaded.data.money == oldSave.money) {
            ASSERT_EQ(loaded.data.easelPainting.bytes, oldSave.easelPainting.bytes);
            ++loadedOld;
        } else {
            ASSERT_EQ(loaded.data.money, newSave.money) << "trial " << trial;
            ASSERT_EQ(loaded.data.easelPainting.bytes, newSave.easelPainting.bytes);
            ++loadedNew;
        }
        // A kill may leave no backup, which is allowed, but one that exists must decode.
        if (FileExists(file.BackupPath())) {
            ASSERT_TRUE(SaveCodec::Decode(*ReadBinaryFile(file.BackupPath()))) << "trial " << trial;
        }
    }
    EXPECT_EQ(loadedOld + loadedNew, Trials);
    // The split depends on timing, so it is reported rather than asserted. A count of zero on one
    // side would show that the delays no longer straddle the write.
    RecordProperty("loadedOld", loadedOld);
    RecordProperty("loadedNew", loadedNew);
    std::cout << "kill trials: " << Trials << ", old save: " << loadedOld << ", new save: " << loadedNew
              << " (one write takes " << writeTime.count() << " us)\n";
}

} // namespace
} // namespace bm
