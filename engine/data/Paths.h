#pragma once
// Paths: where the game finds its built-in assets and keeps its files.
//   assets       --assets DIR, else $BRUSHMONGER_ASSETS, else "assets" beside the executable, else the source tree
//   persistent   --data-dir DIR, else $BRUSHMONGER_DATA_DIR, else $XDG_DATA_HOME/brushmonger (~/.local/share/brushmonger)
//   config       --config-dir DIR, else $BRUSHMONGER_CONFIG_DIR, else $XDG_CONFIG_HOME/brushmonger (~/.config/brushmonger)
// Folders are created on first use.

#include <string>
#include <string_view>

namespace bm {

class Paths {
public:
    static void SetAssetsPath(std::string dir);
    static void SetPersistentDataPath(std::string dir);
    static void SetConfigPath(std::string dir);

    static const std::string& AssetsPath();
    static const std::string& PersistentDataPath();
    static const std::string& ConfigPath();

    // Joins with "/" (no normalisation).
    static std::string Join(const std::string& a, const std::string& b);
    // Whether `path`, a name from data or code, stays inside the folder it is joined to: not
    // empty, not absolute, "/"-separated parts that are neither empty, "." nor "..", and no
    // backslash or NUL. Every loader that turns a name from data into a file checks it here.
    static bool IsSafeRelative(std::string_view path);
    // The folder holding the running executable.
    static std::string ExecutableDir();
};

} // namespace bm
