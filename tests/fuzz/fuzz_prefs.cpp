// The preferences file ("prefs.json") as the game meets it at start: read from the config
// folder, then the game's keys are read. A damaged file is set aside and the store starts
// empty; a valid one gives back its values.

#include "engine/data/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session;
    const std::filesystem::path file = session.config() / "prefs.json";
    const std::filesystem::path damaged = session.config() / "prefs.json.damaged";
    std::filesystem::remove(damaged);
    bm::fuzz::WriteFile(file, bm::fuzz::Bytes(data, size));

    std::string error;
    const bool valid = bm::Prefs::ParseForTest(bm::fuzz::Text(data, size), error);
    FUZZ_CHECK(valid || !error.empty());
    bm::Prefs::Reload();
    for (const char* key : {"Language", "CurrentAvatar", "Levels_Unlocked", "MusicVolume", "SoundVolume", "Bloom",
                            "AO", "CameraWaver", "FrustumJitter", "AppRate", "EulaAccepted", ""}) {
        bm::Prefs::GetInt(key, -1);
        bm::Prefs::GetFloat(key, -1.0f);
        bm::Prefs::GetString(key, "none");
        bm::Prefs::HasKey(key);
    }
    FUZZ_CHECK(std::filesystem::exists(damaged) == !valid, error);
    FUZZ_CHECK(std::filesystem::exists(file) == valid, error);
    return 0;
}
