/*
 * Finds the assets, data and config folders and keeps them in one shared PathState, where an empty
 * string means not resolved yet. A setter's value wins over the environment and the defaults;
 * setting an empty string makes the next getter search again. The getters return references into
 * that state, so a later setter changes what a held reference shows.
 */
#include "engine/data/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace bm {
namespace {

struct PathState {
    std::string assets, data, config;
};

PathState& P() {
    static PathState p;
    return p;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so the caller moves on to its next choice.
    return v && *v ? std::string(v) : std::string();
}

std::string Home() {
    std::string h = Env("HOME");
    return h.empty() ? std::string("/tmp") : h;
}

} // namespace

void Paths::SetAssetsPath(std::string dir) { P().assets = std::move(dir); }
void Paths::SetPersistentDataPath(std::string dir) { P().data = std::move(dir); }
void Paths::SetConfigPath(std::string dir) { P().config = std::move(dir); }

bool Paths::IsSafeRelative(std::string_view path) {
    // A NUL would end the name early in C file calls, so the name checked and the file opened
    // could differ.
    if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // A leading or trailing "/" and "//" show up as empty parts.
    for (;;) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        // For "a/../b" the first pass accepts "a" and leaves "../b", whose first part is refused;
        // "a..b" passes as one ordinary part.
        path.remove_prefix(slash + 1);
    }
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

const std::string& Paths::AssetsPath() {
    auto& p = P();
    if (p.assets.empty()) {
        p.assets = Env("BRUSHMONGER_ASSETS");
        if (p.assets.empty()) {
            std::string beside = Join(ExecutableDir(), "assets");
            if (std::filesystem::exists(beside)) p.assets = beside;
        }
#ifdef BRUSHMONGER_SOURCE_ASSETS
        // Only builds that define the macro have this choice; the last resort below is relative to
        // the working directory.
        if (p.assets.empty()) p.assets = BRUSHMONGER_SOURCE_ASSETS;
#endif
        if (p.assets.empty()) p.assets = "assets";
    }
    return p.assets;
}

const std::string& Paths::PersistentDataPath() {
    auto& p = P();
    if (p.data.empty()) {
        p.data = Env("BRUSHMONGER_DATA_DIR");
        if (p.data.empty()) {
            std::string xdg = Env("XDG_DATA_HOME");
            // With both variables unset and HOME=/home/me this gives
            // /home/me/.local/share/brushmonger.
            p.data = Join(xdg.empty() ? Join(Home(), ".local/share") : xdg, "brushmonger");
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(p.data, ec);
    return p.data;
}

const std::string& Paths::ConfigPath() {
    auto& p = P();
    if (p.config.empty()) {
        p.config = Env("BRUSHMONGER_CONFIG_DIR");
        if (p.config.empty()) {
            std::string xdg = Env("XDG_CONFIG_HOME");
            p.config = Join(xdg.empty() ? Join(Home(), ".config") : xdg, "brushmonger");
        }
    }
    // Done on each call, not just the first, so a folder removed during the run is made again. An
    // error is not reported here; Prefs checks the folder itself.
    std::error_code ec;
    std::filesystem::create_directories(p.config, ec);
    return p.config;
}

std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

} // namespace bm
