/*
 * Provides the temporary folders, engine start-up and failure reporting that fuzz targets share.
 * Session fills its assets folder before Engine::Init and shuts the engine down before the folders
 * go. Setup errors and failed checks end in abort, which stops the process at the offending input.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bm::fuzz {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "brushmonger-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("brushmonger fuzz: cannot create a temporary folder");
        std::abort();
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Session::Session(const std::filesystem::path& assetsSource) {
    namespace fs = std::filesystem;
    if (!assetsSource.empty())
        fs::copy(assetsSource, assets_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Runs after the fixtures are copied, so an input map they bring is kept.
    if (!fs::exists(assets_.path() / "input.json"))
        fs::copy_file(fs::path(BRUSHMONGER_SOURCE_ASSETS) / "input.json", assets_.path() / "input.json");
    Log::SetConsoleLevel(LogLevel::Error);
    EngineConfig c;
    c.assetsDir = assets_.path().string();
    c.dataDir = data_.path().string();
    c.configDir = config_.path().string();
    c.seed = 1;
    c.hasSeed = true;
    if (Status s = Engine::Init(c); !s.ok()) Fail("Engine::Init(c).ok()", __FILE__, __LINE__, s.message());
}

// The folder members are destroyed after this body, so they still exist during shutdown.
Session::~Session() { Engine::Shutdown(); }

void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches late write errors.
    out.close();
    if (!out) Fail("WriteFile", __FILE__, __LINE__, file.string());
}

void Fail(const char* condition, const char* file, int line, std::string_view detail) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace bm::fuzz
