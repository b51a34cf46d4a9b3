/*
 * Builds the catalogue of agents and copies agents out of it. Fill walks the template folders,
 * keeps the templates that carry an action system and stores them by name; the lookups then search
 * that list in order. Until Start or a direct call of Fill has run, they find nothing.
 */
#include "game/agents/AIAgentStorage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Paths.h"
#include "engine/data/SceneLoader.h"
#include "game/agents/AgentActionSystem.h"

#include <algorithm>
#include <filesystem>

namespace bm {

BM_REGISTER_COMPONENT(AIAgentStorage, Behaviour) {}

namespace {

void CollectAgentTemplates(const std::string& folder, std::vector<std::string>& out) {
    for (const std::string& path : Resources::List(folder))
        if (Resources::FilePath(path).ends_with(".json")) out.push_back(path);
    namespace fs = std::filesystem;
    std::vector<std::string> subfolders;
    // With an error code the iterator does not throw on a folder it cannot open: the loop simply
    // has no entries.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Paths::Join(Paths::Join(Paths::AssetsPath(), "resources"), folder), ec))
        if (entry.is_directory()) subfolders.push_back(folder + "/" + entry.path().filename().string());
    // Directory order is unspecified. Sorting fixes the load order, and with it which of two
    // agents of the same name is met first.
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& sub : subfolders) CollectAgentTemplates(sub, out);
}

} // namespace

std::vector<std::string> AIAgentStorage::TemplatePaths() {
    std::vector<std::string> paths;
    CollectAgentTemplates(ResourceFolder, paths);
    return paths;
}

bool AIAgentStorage::CarriesActionSystem(const Template& templ) {
    auto components = templ.root.find("components");
    if (components == templ.root.end() || !components->is_array()) return false;
    const TypeInfo* actionSystem = TypeRegistry::Of<AgentActionSystem>();
    for (const nlohmann::json& c : *components) {
        // A malformed entry is skipped, not treated as a failure, so a valid action system after
        // it still counts.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const TypeInfo* type = TypeRegistry::Find(c["type"].get<std::string>());
        if (type && actionSystem && type->IsA(actionSystem)) return true;
    }
    return false;
}

void AIAgentStorage::Start() { Fill(); }

void AIAgentStorage::Fill() {
    agents.clear();
    for (const std::string& path : TemplatePaths()) {
        std::shared_ptr<const Template> templ = Resources::LoadTemplate(path);
        if (!templ || !CarriesActionSystem(*templ)) continue;
        auto name = templ->root.find("name");
        // A template without a string name is listed under its resource path.
        const std::string agentName = name != templ->root.end() && name->is_string() ? name->get<std::string>() : path;
        // The first holder of a name stays. If the third of five agents repeats a name, the first
        // two remain usable and the last three are left out.
        if (Find(agentName)) {
            Log::Error("AIAgentStorage: {} names a second agent \"{}\"; the catalogue stops here", path, agentName);
            return;
        }
        agents.emplace_back(agentName, std::move(templ));
    }
}

std::shared_ptr<const Template> AIAgentStorage::Find(const std::string& name) const {
    auto it = std::find_if(agents.begin(), agents.end(), [&](const auto& entry) { return entry.first == name; });
    return it == agents.end() ? nullptr : it->second;
}

GameObject* AIAgentStorage::InstantiateAgent(const std::string& name) const {
    std::shared_ptr<const Template> templ = Find(name);
    if (!templ) {
        Log::Error("AIAgentStorage: there is no agent \"{}\"", name);
        return nullptr;
    }
    GameObject* copy = Instantiate(*templ);
    if (copy) copy->name = name;
    return copy;
}

std::vector<std::string> AIAgentStorage::ListMatchingAgents(const std::function<bool(const std::string&)>& predicate) const {
    std::vector<std::string> names;
    for (const auto& [name, templ] : agents)
        if (predicate(name)) names.push_back(name);
    return names;
}

} // namespace bm
