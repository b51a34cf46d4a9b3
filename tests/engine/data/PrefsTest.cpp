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

TEST_F(PrefsTest, NumbersOutsideTheIntRangeReadAsTheFallback) {
    std::ofstream(Paths::Join(Paths::ConfigPath(), "prefs.json"))
        << R"({"big": 3e10, "small": -1e300, "long": 2147483648, "edge": 2147483647.0, "cut": -7.9})";
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    EXPECT_EQ(Prefs::GetInt("small", -1), -1);
    EXPECT_EQ(Prefs::GetInt("long", -1), -1);
    EXPECT_EQ(Prefs::GetInt("edge", -1), 2147483647);
    EXPECT_EQ(Prefs::GetInt("cut", 0), -7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("big"), 3e10f);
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
