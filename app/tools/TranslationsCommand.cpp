/*
 * Rebuilds the English language file from the game's data and writes it to a file or stdout.
 * TranslationsCommand starts a headless engine and renderer over a scratch data folder, since
 * collecting the texts means opening scenes. EnglishFile merges the collected entries with the
 * keys the code looks up, and both systems are shut down before the result is looked at.
 */
#include "app/tools/TranslationsCommand.h"

#include "app/tools/ToolSupport.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/localisation/LanguageFileEntries.h"
#include "game/localisation/XmlTranslation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace bm::tools {
namespace {

const char* kTranslationsUsage = R"(Usage: brushmonger translations [--out FILE] [--assets DIR]

Writes the English language file: an entry for every translatable field and every translated
UI text of every scene (scenes/*.json) and resource template, as the data holds them, and the
keys the code looks up directly with their texts from the current English file
(resources/Translation/en-gb.xml), sorted by key.

  --out FILE     write the file here (default: stdout)
  --assets DIR   built-in assets folder
  --help         this text

Exit codes: 0 done, 2 bad input (a broken scene or template, a code key the English file
lacks), 1 internal failure. The player's data folder is not used.
)";

constexpr const char* kTranslationsCommand = "translations";
constexpr const char* kEnglishFile = "Translation/en-gb";

// Empty strings stand for the defaults: stdout for out, the built-in folder for assets.
struct TranslationsOptions {
    std::string out, assets;
    bool help = false;
};

// An option that needs a value but comes last fails its i + 1 test and falls through to the error,
// which is why the message says "unknown or incomplete".
Result<TranslationsOptions> ParseTranslationsOptions(int argc, char** argv) {
    TranslationsOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--out" && i + 1 < argc) o.out = argv[++i];
        else if (a == "--assets" && i + 1 < argc) o.assets = argv[++i];
        else return Status::Error("unknown or incomplete option " + a);
    }
    return o;
}

// The texts of the code's keys exist only in the current English file, so that file must be
// present and parse even though a new one is being written. A failure at any step gives no partial
// text.
Result<std::string> EnglishFile() {
    LanguageEntries entries;
    {
        auto collected = CollectGameEntries();
        if (!collected) return Status::Error(collected.message());
        entries = std::move(collected).value();
    }
    auto text = Resources::LoadText(kEnglishFile);
    if (!text) return Status::Error(std::string("the English file ") + kEnglishFile + " is missing");
    auto current = XmlTranslation::Parse(*text, kEnglishFile);
    if (!current) return Status::Error(current.message());
    // Missing keys are gathered and not reported one at a time, so a single run names them all, as
    // in "a, b".
    std::string missing;
    for (const std::string& key : CodeTextKeys::All()) {
        auto it = std::find_if(current->fields.begin(), current->fields.end(), [&](const XmlTranslationItem& f) { return f.id == key; });
        if (it == current->fields.end()) missing += (missing.empty() ? "" : ", ") + key;
        else entries.emplace(key, it->value);
    }
    if (!missing.empty()) return Status::Error("the English file lacks the code's keys " + missing);
    return WriteLanguageFile(entries);
}

} // namespace

int TranslationsCommand(int argc, char** argv) {
    auto options = ParseTranslationsOptions(argc, argv);
    if (!options) return Report(kTranslationsCommand, {ExitBadInput, options.message()});
    if (options->help) {
        std::fputs(kTranslationsUsage, stdout);
        return ExitOk;
    }
    // Checked before the engine starts, so a mistyped folder is reported as bad input; a failure
    // inside Engine::Init would give exit code 1.
    if (!options->assets.empty() && !std::filesystem::is_directory(options->assets))
        return Report(kTranslationsCommand, {ExitBadInput, "no assets folder " + options->assets});
    // Declared before the engine starts, so it is destroyed last: on every return below, the
    // folder is removed only after the shutdowns that come before that return.
    ScratchDataFolder scratch;
    if (!scratch.ok()) return Report(kTranslationsCommand, {ExitFailed, "cannot make a scratch data folder"});
    EngineConfig config;
    config.assetsDir = options->assets;
    // Data and configuration both go to the scratch folder, which keeps the player's own files out
    // of the run.
    config.dataDir = scratch.path().string();
    config.configDir = scratch.path().string();
    config.headless = true;
    if (Status s = Engine::Init(config); !s) return Report(kTranslationsCommand, {ExitFailed, s.message()});
    // Scenes name their materials and shaders, which only a renderer can open.
    if (Status s = Renderer::Init({.headless = true, .width = 16, .height = 16, .assetsDir = Paths::AssetsPath()}); !s) {
        // The engine is already running here and has to be stopped before leaving; the renderer
        // did not start.
        Engine::Shutdown();
        return Report(kTranslationsCommand, {ExitFailed, s.message()});
    }
    // The result owns its text, so it outlives both systems. Checking it only after the shutdowns
    // lets one pair of calls serve success and failure alike. They run in the reverse order of the
    // starts.
    auto file = EnglishFile();
    Renderer::Shutdown();
    Engine::Shutdown();
    if (!file) return Report(kTranslationsCommand, {ExitBadInput, file.message()});
    if (options->out.empty()) {
        std::fputs(file->c_str(), stdout);
        return ExitOk;
    }
    // Reached only with a complete text, so a failed collection leaves an existing output file
    // untouched. A failed write counts as bad input, because the path came from the command line.
    if (Status s = WriteFileAtomic(options->out, file->data(), file->size()); !s)
        return Report(kTranslationsCommand, {ExitBadInput, fmt::format("cannot write {}: {}", options->out, s.message())});
    return ExitOk;
}

} // namespace bm::tools
