#pragma once
// Prefs: the user's key-value preferences ("Language", "MusicVolume", ...), kept in
// Paths::ConfigPath() + "/prefs.json". Every Set writes the file atomically. A damaged
// file is logged, kept aside as "prefs.json.damaged" and replaced by an empty store.

#include <string>

namespace bm {

class Prefs {
public:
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
