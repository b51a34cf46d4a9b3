// Preferences persist, and a damaged file is reported and replaced.

#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace bm::test {
namespace {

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

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndReplaced) {
    std::string file = Paths::Join(Paths::ConfigPath(), "prefs.json");
    for (const char* junk : {"{not json", "[1,2]", "{\"a\": [1]}"}) {
        std::ofstream(file) << junk;
        Prefs::Reload();
        log_.Clear();
        EXPECT_EQ(Prefs::GetInt("a", 7), 7);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "damaged")) << junk;
        EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
        Prefs::SetInt("a", 1);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("a"), 1);
    }
}

} // namespace
} // namespace bm::test
