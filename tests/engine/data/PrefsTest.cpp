// Preferences persist; a damaged file is kept aside and replaced; a store that cannot be written is reported.

#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "engine/data/StorageReport.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace bm::test {
namespace {

// Writes preferences, makes Prefs read its file again and checks what survives, first with good
// data and then with damaged files and places that cannot be written. Reload() drops the values in
// memory, and the next access reads the file, so a test that changes the file or the folder has to
// call it before looking. Failures are seen through the log and through StorageReport, which
// tracks the stores that are failing now.
class PrefsTest : public EngineFixture {};

TEST_F(PrefsTest, ValuesPersistAcrossReloads) {
    Prefs::SetInt("Levels_Unlocked", 5);
    Prefs::SetFloat("MusicVolume", 0.25f);
    Prefs::SetString("Language", "en-gb");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Levels_Unlocked"), 5);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("Language"), "en-gb");
    EXPECT_EQ(Prefs::GetString("Missing", "x"), "x");
    EXPECT_EQ(Prefs::GetInt("Language", -1), -1) << "a string is not an int";
    Prefs::DeleteKey("Language");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("Language"));
}

TEST_F(PrefsTest, NumbersOutsideTheIntRangeReadAsTheFallback) {
    // The file is written directly, because SetInt could not produce numbers that do not fit an
    // int.
    std::ofstream(Paths::Join(Paths::ConfigPath(), "prefs.json"))
        << R"({"big": 3e10, "small": -1e300, "long": 2147483648, "edge": 2147483647.0, "cut": -7.9})";
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    EXPECT_EQ(Prefs::GetInt("small", -1), -1);
    // 2147483648 is one more than the largest int; the same limit written as 2147483647.0 still
    // fits, although it has a decimal point.
    EXPECT_EQ(Prefs::GetInt("long", -1), -1);
    EXPECT_EQ(Prefs::GetInt("edge", -1), 2147483647);
    // The fraction is cut towards zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(Prefs::GetInt("cut", 0), -7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("big"), 3e10f);
}

// Each damaged file is kept under the next free name; none is ever overwritten.
TEST_F(PrefsTest, EveryDamagedCopyIsKeptUnderItsOwnName) {
    const std::string file = Paths::Join(Paths::ConfigPath(), "prefs.json");
    // This is valid JSON, so only its size can get it refused: the text around the x's puts it 9
    // bytes over the limit.
    const std::string oversized = "{\"a\": \"" + std::string(Prefs::MaxFileBytes, 'x') + "\"}";
    const std::string junk[] = {"{not json", "[1,2]", "{\"a\": [1]}", oversized};
    const char* keptAs[] = {".damaged", ".damaged.1", ".damaged.2", ".damaged.3"};
    for (size_t i = 0; i < std::size(junk); ++i) {
        std::ofstream(file) << junk[i];
        Prefs::Reload();
        // Clearing after Reload loses nothing, since the file is read, and the warnings are
        // logged, at the GetInt that follows.
        log_.Clear();
        EXPECT_EQ(Prefs::GetInt("a", 7), 7);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "damaged")) << i;
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "kept as " + file + keptAs[i])) << i;
        Prefs::SetInt("a", 1);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("a"), 1);
    }
    // Checked after all the rounds, so that a later round overwriting an earlier copy would show.
    for (size_t i = 0; i < std::size(junk); ++i) {
        auto kept = ReadTextFile(file + keptAs[i]);
        ASSERT_TRUE(kept.ok()) << kept.message();
        EXPECT_EQ(*kept, junk[i]) << keptAs[i];
    }
}

// A folder where the file belongs: reported (to the log and to StorageReport), never
// moved or emptied; the values live in memory for the run.
TEST_F(PrefsTest, AFolderInPlaceOfTheFileIsReported) {
    const std::string file = Paths::Join(Paths::ConfigPath(), "prefs.json");
    std::filesystem::create_directories(file + "/inside");
    std::vector<StorageProblem> reported;
    ListenerId id = StorageReport::onFailed.Add([&](const StorageProblem& p) { reported.push_back(p); });
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("MusicVolume", 3), 3);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, file + " is a folder, not a file"));
    for (int i = 0; i < 3; ++i) Prefs::SetInt("MusicVolume", i);
    EXPECT_EQ(Prefs::GetInt("MusicVolume"), 2);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "the same failing write is logged once";
    // One report for the failed read and three for the writes, although the log has a single error
    // for those writes.
    ASSERT_EQ(reported.size(), 4u) << "the folder, then each failed write";
    for (const StorageProblem& p : reported) EXPECT_EQ(p.store, Prefs::StoreName);
    EXPECT_TRUE(StorageReport::Failing().contains(Prefs::StoreName));
    EXPECT_TRUE(std::filesystem::is_directory(file + "/inside"));

    std::vector<std::string> recovered;
    ListenerId back = StorageReport::onRecovered.Add([&](const std::string& store) { recovered.push_back(store); });
    std::filesystem::remove_all(file);
    // The folder is gone, so this write succeeds, and that success is what takes the store off the
    // failing list.
    Prefs::SetInt("MusicVolume", 4);
    EXPECT_EQ(recovered, std::vector<std::string>{Prefs::StoreName});
    EXPECT_FALSE(StorageReport::Failing().contains(Prefs::StoreName));
    // Both listeners hold references to vectors of this test and must not stay registered after
    // it.
    StorageReport::onFailed.Remove(id);
    StorageReport::onRecovered.Remove(back);
}

// A config folder that cannot exist (a file has its name) is reported at the first read.
TEST_F(PrefsTest, AConfigFolderThatCannotBeMadeIsReported) {
    const std::string blocker = Paths::Join(config_.str(), "file");
    std::ofstream(blocker) << "x";
    const std::string previous = Paths::ConfigPath();
    // The new folder would lie inside a regular file, so it cannot be created.
    Paths::SetConfigPath(Paths::Join(blocker, "brushmonger"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("Language", "en-gb"), "en-gb");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Preferences cannot be kept: cannot create " + blocker));
    EXPECT_TRUE(StorageReport::Failing().contains(Prefs::StoreName));
    // The path is shared by the whole process; it is put back, and the reload drops the values
    // tied to the bad one.
    Paths::SetConfigPath(previous);
    Prefs::Reload();
}

} // namespace
} // namespace bm::test
