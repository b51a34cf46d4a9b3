/*
 * Keeps all preferences as one JSON object in a process-wide cache, filled from the file on first
 * access. Getters look keys up through Store and give the fallback for a missing key or a value of
 * the wrong kind. Setters change the cached object and then call Save, which writes the whole
 * object out. A load that fails leaves an empty object in the cache, so the file is not tried
 * again until Reload.
 */
#include "engine/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/data/StorageReport.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace bm {
namespace {

// An empty optional means not loaded yet, which is different from a loaded store without keys.
std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}

std::string File() { return Paths::Join(Paths::ConfigPath(), "prefs.json"); }

// A store is a JSON object whose values are numbers or strings.
bool Validate(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Booleans, null, arrays and nested objects are refused; an empty object passes.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!it.value().is_number() && !it.value().is_string()) {
            error = "value of \"" + it.key() + "\" is neither a number nor a string";
            return false;
        }
    return true;
}

void ReportPrefsProblem(const std::string& problem) {
    Log::WarningOnce("Preferences cannot be kept: {}; settings last for this run only", problem);
    StorageReport::Failed(Prefs::StoreName, problem);
}

// The config folder must exist and take files; the file, if any, must be a file.
bool CheckPrefsPlace(const std::string& path) {
    const std::string& folder = Paths::ConfigPath();
    // ConfigPath has already tried to create the folder but drops the error, so this second try is
    // what yields a message.
    if (Status s = CreateDirectories(folder); !s) {
        ReportPrefsProblem(s.message());
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        ReportPrefsProblem("the folder " + folder + " cannot be written: " + std::strerror(errno));
        return false;
    }
    std::error_code ec;
    // FileExists is false for a folder too, so without this test a folder here would look like a
    // first run with no file.
    if (std::filesystem::is_directory(path, ec)) {
        ReportPrefsProblem(path + " is a folder, not a file");
        return false;
    }
    return true;
}

nlohmann::json& Store() {
    auto& c = Cache();
    if (c) return *c;
    // Set before anything can fail, so each early return below hands out a usable empty object.
    c = nlohmann::json::object();
    std::string path = File();
    // A missing file is the normal first run and gives an empty store without a warning.
    if (!CheckPrefsPlace(path) || !FileExists(path)) return *c;
    auto text = ReadTextFile(path, Prefs::MaxFileBytes);
    std::string error;
    if (text) {
        if (Prefs::ParseForTest(*text, error)) {
            // The same text has just parsed without error, so this parse is not expected to throw.
            c = nlohmann::json::parse(*text);
            return *c;
        }
    } else {
        error = text.message();
    }
    // This must come before any Save, which would write the new store over the damaged file.
    auto aside = MoveAside(path, ".damaged");
    Log::Warning("Preferences file {} is damaged ({}); starting with empty preferences; {}", path, error,
                 aside ? "the damaged file is kept as " + *aside : aside.message());
    return *c;
}

void Save() {
    if (auto s = WriteFileAtomic(File(), Store().dump(2)); !s) {
        Log::ErrorOnce("Cannot save preferences: {}", s.message());
        StorageReport::Failed(Prefs::StoreName, s.message());
        return;
    }
    StorageReport::Succeeded(Prefs::StoreName);
}

} // namespace

bool Prefs::ParseForTest(const std::string& text, std::string& error) {
    // The false turns exceptions off: bad text gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return Validate(j, error);
}

int Prefs::GetInt(const std::string& key, int fallback) {
    auto& s = Store();
    auto it = s.find(key);
    if (it == s.end() || !it->is_number()) return fallback;
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        // Out-of-range values are not cut to 32 bits: 3000000000 gives the fallback, not
        // -1294967296.
        if (v < INT32_MIN || v > INT32_MAX) return fallback;
        return static_cast<int>(v);
    }
    double v = it->get<double>();
    // The negated test also catches NaN, which fails both comparisons. In range, the cast drops
    // the fraction, so 2.9 gives 2.
    if (!(v >= INT32_MIN && v <= INT32_MAX)) return fallback;
    return static_cast<int>(v);
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto& s = Store();
    auto it = s.find(key);
    if (it == s.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto& s = Store();
    auto it = s.find(key);
    if (it == s.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) {
    Store()[key] = value;
    Save();
}

void Prefs::SetFloat(const std::string& key, float value) {
    // Widening to double is exact, so GetFloat gets the same number back.
    Store()[key] = static_cast<double>(value);
    Save();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store()[key] = value;
    Save();
}

bool Prefs::HasKey(const std::string& key) { return Store().contains(key); }

void Prefs::DeleteKey(const std::string& key) {
    // erase returns how many keys it removed, so deleting a missing key writes nothing.
    if (Store().erase(key)) Save();
}

void Prefs::DeleteAll() {
    Store() = nlohmann::json::object();
    Save();
}

// Values that a failed Save left only in memory are lost here.
void Prefs::Reload() { Cache().reset(); }

} // namespace bm
