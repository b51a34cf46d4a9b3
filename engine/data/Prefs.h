#pragma once
// Prefs: the user's key-value preferences ("Language", "MusicVolume", ...), kept in
// Paths::ConfigPath() + "/prefs.json". Every Set writes the file atomically.
//
// Reading: a file above MaxFileBytes, or one that is not a JSON object of numbers and
// strings, is damaged: it is logged, kept aside as "prefs.json.damaged" (then ".damaged.1",
// ".damaged.2", ...: no copy is ever overwritten) and replaced by an empty store. A folder
// in place of the file, or a config folder that cannot be created or written, is reported.
// Writing: a write that fails leaves the old file whole; the values stay in memory for the
// run. Failures go to StorageReport under StoreName, so the game can tell the player, and
// each distinct failure is logged once.

#include <cstdint>
#include <string>

namespace bm {

class Prefs {
public:
    static constexpr const char* StoreName = "preferences";
    static constexpr uintmax_t MaxFileBytes = uintmax_t{1} << 20;

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Forgets the in-memory copy; the next access reads the file again (config folder changes, tests).
    static void Reload();
    // Parses a preferences file's text; false with a reason if it is not a valid store.
    static bool ParseForTest(const std::string& text, std::string& error);
};

} // namespace bm
