#pragma once
// Resources: built-in assets under Paths::AssetsPath() + "/resources", addressed by a
// path without extension ("Singleton/Player", "Translation/en-gb").
//   LoadText      the file's text (any extension; .json, .xml and .txt are tried first)
//   LoadTemplate  a parsed object template (.json), cached; null and an error if missing or bad
//   List          paths of the resources directly inside a folder, sorted

#include "engine/core/Status.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class GameObject;

// A parsed object tree from a template file (see SceneLoader for the format).
struct Template {
    std::string path;        // resource path, e.g. "Singleton/Player"
    std::string file;        // file it was read from
    nlohmann::json root;     // one object
};

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::string FilePath(const std::string& path); // "" if there is no such resource
    static std::shared_ptr<const Template> LoadTemplate(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);
    static void ClearCache();
};

} // namespace bm
