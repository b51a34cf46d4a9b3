// The shipped catalogue and tastes: every "AIAgents" template loads and copies under a unique
// name, every customer is complete, every persona's taste exists in every language, and every
// taste asset has its lines.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/evaluation/CriticPaintingEvaluator.h"
#include "game/localisation/TranslationStore.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace bm {
namespace {

// Each test boots the game anew on its shipped assets and reads the template map that
// AIAgentStorage holds after SetUp's step. One test spawns an agent from each template and
// inspects its parts, one follows the templates to their taste scripts in each language, and one
// starts from the taste files themselves. The last two gather class names in a set and compare its
// size with ClassNames(), so a taste class that no customer uses, or that has no asset, makes them
// fail.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureRenderContext();
        game.emplace();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // storage without a null check.
        ASSERT_TRUE(game->booted()) << game->bootError();
        storage = GameObject::Create("Manager")->AddComponent<AIAgentStorage>();
        game->Step();
    }
    // Empty until SetUp fills it, so that the game is built after EnsureRenderContext has run and
    // not together with the fixture.
    std::optional<test::TestGame> game;
    AIAgentStorage* storage = nullptr;
};

TEST_F(ShippedCatalogue, EveryTemplateLoadsUnderAUniqueName) {
    EXPECT_EQ(game->log().Count(LogLevel::Error), 0);
    std::set<std::string> names;
    for (const auto& [name, templ] : storage->agents) EXPECT_TRUE(names.insert(name).second) << name;
    // Every template of the folder is an agent: nothing is left out silently.
    EXPECT_EQ(storage->agents.size(), AIAgentStorage::TemplatePaths().size());

    std::map<std::string, int> perCategory;
    std::set<std::string> models;
    for (const auto& [name, templ] : storage->agents) {
        GameObject* agent = storage->InstantiateAgent(name);
        ASSERT_NE(agent, nullptr) << name;
        EXPECT_EQ(agent->name, name);
        if (!name.starts_with("Customer.")) continue;
        // "Customer." is 9 characters long, so in "Customer.Pleb.Gus" the next dot is at 13 and
        // substr(9, 4) gives "Pleb". With no second dot the count becomes huge and substr takes
        // the rest of the name.
        const std::string category = name.substr(9, name.find('.', 9) - 9);
        perCategory[category]++;
        EXPECT_NE(agent->GetComponent<AgentActionSystem>(), nullptr) << name;
        EXPECT_NE(agent->GetComponent<AgentAnimator>(), nullptr) << name;
        EXPECT_NE(agent->GetComponent<NavMeshAgent>(), nullptr) << name;
        auto* persona = agent->GetComponent<AICustomerPersona>();
        ASSERT_NE(persona, nullptr) << name;
        EXPECT_NE(persona->authorImage, nullptr) << name;
        EXPECT_GE(persona->budget, 450) << name; // a bid of a long painting at full fame
        auto* animator = agent->GetComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr) << name;
        ASSERT_TRUE(animator->isInitialized()) << name;
        for (const char* parameter : {"Speed", "Disgusted", "TakePainting"}) EXPECT_TRUE(animator->HasParameter(parameter)) << name;
        // HasParameter tells only that a parameter exists; its type and the states of layer 0 are
        // looked up in the controller asset.
        auto controller = AnimatorController::Load(animator->controller);
        ASSERT_NE(controller, nullptr);
        EXPECT_GE(controller->FindState(0, "TakePainting"), 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<size_t>(controller->FindParameter("Disgusted"))].type, AnimatorParameterType::Trigger);
        // Each customer has a model of its own.
        auto model = std::find_if(templ->root["children"].begin(), templ->root["children"].end(),
                                  [](const nlohmann::json& c) { return c["name"] == "Model"; });
        // Has to be fatal, because the iterator is dereferenced just below.
        ASSERT_NE(model, templ->root["children"].end()) << name;
        // The whole Model node is compared as text. Keys are dumped in sorted order, so two nodes
        // that differ only in the order of their keys still count as the same model.
        EXPECT_TRUE(models.insert(model->dump()).second) << name << " looks like another customer";
    }
    // A joint minimum on top of the one per category: two customers in each of the three would
    // make only 6.
    EXPECT_GE(perCategory["Pleb"] + perCategory["Mats"] + perCategory["Punk"], 12);
    // A category that never came up is created here by operator[] with a count of 0, and so fails.
    for (const char* category : {"Pleb", "Mats", "Punk", "Hipster", "Minimalist", "Expressionist", "Designer", "Aristocrat"})
        EXPECT_GE(perCategory[category], 2) << category;

    // The personas load their tastes when they start.
    game->Step();
    EXPECT_EQ(game->log().Count(LogLevel::Error), 0);
    // The agents spawned in the loop above were not destroyed, so their personas are still there
    // to be found.
    for (AICustomerPersona* persona : FindObjectsOfType<AICustomerPersona>())
        EXPECT_NE(persona->evaluator, nullptr) << persona->gameObject()->name;
}

TEST_F(ShippedCatalogue, EveryPersonasTasteExistsInEveryLanguage) {
    std::set<std::string> classesUsed;
    for (const auto& [name, templ] : storage->agents) {
        for (const nlohmann::json& c : templ->root["components"]) {
            if (c["type"] != "AICustomerPersona") continue;
            // A template that leaves the field out is checked with StrokePleb.lua, which the next
            // test requires in each language.
            const std::string script = c.value("paintEvalScriptName", "StrokePleb.lua");
            for (const Translation& language : TranslationStore::Instance()->translations) {
                auto taste = CustomerPaintingEvaluator::Load(AICustomerPersona::ScriptPath(language.key, script));
                ASSERT_TRUE(taste.ok()) << name << ": " << taste.message();
                classesUsed.insert(taste.value()->className);
            }
        }
    }
    EXPECT_EQ(classesUsed.size(), CustomerPaintingEvaluator::ClassNames().size());
}

TEST_F(ShippedCatalogue, EveryTasteAssetHasItsLines) {
    std::set<std::string> classesWithAssets;
    for (const Translation& language : TranslationStore::Instance()->translations) {
        const auto assets = Resources::List(CustomerPaintingEvaluator::ResourceFolder + language.key);
        // Without this, a language whose listing came back empty would pass, since the loop below
        // would have nothing to check.
        EXPECT_FALSE(Resources::FilePath(CustomerPaintingEvaluator::ResourceFolder + language.key + "/StrokePleb").empty());
        for (const std::string& path : assets) {
            // A file that neither loader accepts is not skipped: it fails at the assertion below.
            if (CriticPaintingEvaluator::Load(path).ok()) continue; // the critics' verdicts share the folder
            auto taste = CustomerPaintingEvaluator::Load(path);
            ASSERT_TRUE(taste.ok()) << taste.message();
            classesWithAssets.insert(taste.value()->className);
            EXPECT_GE(taste.value()->buyLines.size(), 1u) << path;
            for (const CustomerPaintingEvaluator::LineArray& array : taste.value()->LineArrays())
                EXPECT_GE(array.lines->size(), 2u) << path << ": " << array.name;
        }
    }
    // The set spans all languages, so a class counts here even if only one language has an asset
    // for it.
    EXPECT_EQ(classesWithAssets.size(), CustomerPaintingEvaluator::ClassNames().size());
}

} // namespace
} // namespace bm
