/*
 * Turns resource names, given without an extension, into files under the "resources" folder of the
 * assets. FilePath does the lookup for both LoadText and LoadTemplate and refuses names that could
 * leave that folder. LoadTemplate also keeps each parsed template in a shared cache under the
 * requested name, so repeated requests share one object. List produces names in the form the
 * loaders take.
 */
#include "engine/data/Resources.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace bm {
namespace {

std::map<std::string, std::shared_ptr<const Template>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

std::string Root() { return Paths::Join(Paths::AssetsPath(), "resources"); }

} // namespace

std::string Resources::FilePath(const std::string& path) {
    namespace fs = std::filesystem;
    if (!Paths::IsSafeRelative(path)) return {};
    std::string base = Paths::Join(Root(), path);
    // The order decides between files of the same name: with a.json and a.txt present, "a" means
    // a.json.
    for (const char* ext : {".json", ".xml", ".txt"})
        if (FileExists(base + ext)) return base + ext;
    fs::path bp(base);
    std::error_code ec;
    if (!fs::is_directory(bp.parent_path(), ec)) return {};
    std::vector<std::string> matches;
    // Other extensions match by stem, so "icon" finds icon.png, but "icon.png" does not, as that
    // file's stem is "icon".
    for (const auto& e : fs::directory_iterator(bp.parent_path(), ec))
        if (e.is_regular_file() && e.path().stem() == bp.filename()) matches.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the choice repeatable, with icon.jpg before
    // icon.png.
    std::sort(matches.begin(), matches.end());
    return matches.empty() ? std::string() : matches.front();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = FilePath(path);
    if (file.empty()) return std::nullopt;
    auto text = ReadTextFile(file);
    if (!text) return std::nullopt;
    return std::move(text).value();
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    auto& cache = TemplateCache();
    // A hit never looks at the disk, so an edited file shows up only after ClearCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = FilePath(path);
    // A name with no file, or with a file of another type, gives null without a log entry; the
    // failures below are logged.
    if (file.empty() || !file.ends_with(".json")) return nullptr;
    auto text = ReadTextFile(file);
    if (!text) {
        Log::Error("{}", text.message());
        return nullptr;
    }
    auto j = ParseJsonText(*text);
    if (!j) {
        Log::Error("{}: (root): {}", file, j.message());
        return nullptr;
    }
    if (!j->is_object()) {
        Log::Error("{}: not a valid template (expected one JSON object)", file);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = path;
    t->file = file;
    t->root = std::move(j).value();
    // Stored only once complete, so a failed load leaves no entry and the next request tries
    // again.
    cache[path] = t;
    return t;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // An empty folder means the resource root, which IsSafeRelative would refuse.
    if (!folder.empty() && !Paths::IsSafeRelative(folder)) return out;
    std::error_code ec;
    fs::path dir = Paths::Join(Root(), folder);
    // A missing folder sets ec and yields no entries, so the list is empty. Subfolders are not
    // entered.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(folder.empty() ? e.path().stem().string() : folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring duplicates, so the sort must come first; a.json and a.txt are
    // listed once as "a".
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Templates that callers still hold stay alive through their shared_ptr.
void Resources::ClearCache() { TemplateCache().clear(); }

} // namespace bm
