#pragma once
// AIAgentStorage: the catalogue of every character the game creates at run time
// (customers, critics, visitors), from the templates under the resource folder "AIAgents"
// (subfolders included) whose root object carries an AgentActionSystem. Names carry the
// role: "Customer.<Category>.<Name>", "Special.<Name>".
//
//   GameObject* customer = storage->InstantiateAgent("Customer.Pleb.Gus");
//   auto plebs = storage->ListMatchingAgents([](const std::string& n) { return n.starts_with("Customer.Pleb"); });
//
// Filled once when it starts, under each template's object name, in load order (folders
// and files sorted by name); a name already taken is an error that stops the filling.
// Lives on the act manager's object. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/data/Resources.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bm {

class AIAgentStorage : public Behaviour {
public:
    static constexpr const char* ResourceFolder = "AIAgents";

    // The catalogue: name and template, in load order.
    std::vector<std::pair<std::string, std::shared_ptr<const Template>>> agents;

    // Loads the catalogue (see above); also what Start does. Clears it first.
    void Fill();
    // A copy of the template stored under `name`, named exactly `name`, where the template
    // puts it; null and an error for a name not in the catalogue or a copy that fails.
    GameObject* InstantiateAgent(const std::string& name) const;
    // The catalogue's names, in its order, that `predicate` accepts.
    std::vector<std::string> ListMatchingAgents(const std::function<bool(const std::string&)>& predicate) const;
    // The template stored under `name`, or null.
    std::shared_ptr<const Template> Find(const std::string& name) const;

    // Every template path under the folder: each folder's files (sorted), then its subfolders (sorted).
    static std::vector<std::string> TemplatePaths();
    // Whether the template's root object carries an AgentActionSystem (or a subclass).
    static bool CarriesActionSystem(const Template& templ);

    void Start() override;
};

} // namespace bm
