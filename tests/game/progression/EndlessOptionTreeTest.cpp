/*
 * Checks how reached acts are kept as bit flags in the preferences. UnlockAct takes a scene name
 * and ORs that act's bits into the integer under "Levels_Unlocked", and UnlockedFlags reads the
 * result back. The fixture points the preferences at a temporary folder, so each test starts
 * without stored values and the real configuration stays untouched.
 */
#include "game/progression/EndlessOptionTree.h"

#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace bm {
namespace {

namespace fs = std::filesystem;

class EndlessOptionTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bm-prefs-" + std::to_string(std::random_device{}()));
        oldConfig = Paths::ConfigPath();
        Paths::SetConfigPath(dir.string());
        Prefs::Reload();
    }
    void TearDown() override {
        // The old path must be back before the reload, or Prefs would keep reading from the folder
        // deleted next.
        Paths::SetConfigPath(oldConfig);
        Prefs::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string oldConfig;
};

TEST_F(EndlessOptionTreeTest, ReachedActsAreOredIntoTheStoredFlags) {
    struct Case {
        int stored; // -1: key absent
        std::vector<const char*> scenes;
        int expected; // -1: key still absent
    };
    // With no key stored, Act2.1 gives 50, which is 18 | 32. With 16 stored, Act3.4 gives 16 |
    // 1024 = 1040. Names that match no act exactly, in case and spacing, must not even create the
    // key.
    const Case cases[] = {
        {-1, {"ActWin3.2"}, 18},
        {-1, {"ActWin3.2", "Act2.1"}, 50},
        {-1, {"Act1.1"}, 18},
        {16, {"Act3.4"}, 1040},
        {16, {"ActWin3.1"}, 18},
        {0, {"Act2.2", "Act3.1", "Act3.2", "Act3.3"}, 64 | 128 | 256 | 512},
        {-1, {"main", "", "act1.1", "Act1.1 "}, -1},
        {1024, {"ActLoseBroke"}, 1024},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt("Levels_Unlocked", c.stored);
        for (const char* scene : c.scenes) EndlessOptionTree::UnlockAct(scene);
        SCOPED_TRACE(c.scenes.front());
        if (c.expected < 0) {
            EXPECT_FALSE(Prefs::HasKey("Levels_Unlocked"));
        } else {
            EXPECT_EQ(Prefs::GetInt("Levels_Unlocked", -1), c.expected);
        }
    }
}

TEST_F(EndlessOptionTreeTest, TheFlagsReachTheFile) {
    EndlessOptionTree::UnlockAct("Act2.1");
    Prefs::Reload();
    EXPECT_EQ(EndlessOptionTree::UnlockedFlags(), 50);
}

} // namespace
} // namespace bm
