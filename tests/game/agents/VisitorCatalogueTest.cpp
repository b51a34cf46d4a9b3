// The shipped progression visitors: each one's verdict asset exists in every language, its
// review leads to a scene of the story, and it can be spawned under the name a tracker uses.

#include "engine/core/GameObject.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/ProgressionAgentController.h"
#include "game/evaluation/CriticPaintingEvaluator.h"
#include "game/localisation/TranslationStore.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <optional>

namespace bm {
namespace {

// Spawns each progression visitor from the shipped templates in a booted game and compares it with
// a table of the levels its review leads to. The visitor's own luaFile then names the verdict
// asset, which is loaded once for each language the TranslationStore lists. The visitor is
// destroyed before the next one is spawned.
TEST(ShippedVisitors, EachReviewHasItsCriticAndLeadsOn) {
    test::EnsureRenderContext();
    std::optional<test::TestGame> game;
    game.emplace();
    ASSERT_TRUE(game->booted()) << game->bootError();
    auto* storage = GameObject::Create("Manager")->AddComponent<AIAgentStorage>();
    game->Step();
    struct Case {
        const char* agentName; // as a tracker names it
        const char* nextLevel;
        const char* secondaryNextLevel; // null: one option
    } cases[] = {
        {"TheCritic", "Act2.1", "Act2.2"},
        {"Minimalist", "Act3.1", nullptr},
        {"Expressionist", "Act3.2", nullptr},
        {"Designer", "Act3.3", nullptr},
        {"Aristocrat", "Act3.4", nullptr},
    };
    for (const Case& c : cases) {
        // Templates carry a prefix that trackers leave out: "TheCritic" is stored as
        // "Special.TheCritic".
        const std::string name = std::string("Special.") + c.agentName;
        GameObject* go = storage->InstantiateAgent(name);
        ASSERT_NE(go, nullptr) << name;
        auto* visitor = go->GetComponent<ProgressionAgentController>();
        ASSERT_NE(visitor, nullptr) << name;
        EXPECT_NE(visitor->sprite, nullptr) << name;
        EXPECT_NE(visitor->criticVoiceSource.Get(), nullptr) << name;
        EXPECT_EQ(visitor->nextLevel, c.nextLevel) << name;
        EXPECT_FALSE(visitor->uiNextLevelButtonText.empty()) << name;
        // The flag must agree with the table: true for TheCritic, which also leads to "Act2.2",
        // and false for the four others.
        EXPECT_EQ(visitor->twoOptions, c.secondaryNextLevel != nullptr) << name;
        // The guard is needed because a std::string must not be compared with a null pointer.
        if (c.secondaryNextLevel) {
            EXPECT_EQ(visitor->secondaryNextLevel, c.secondaryNextLevel) << name;
            EXPECT_FALSE(visitor->uiSecondaryNextLevelButtonText.empty()) << name;
        }
        std::string asset = visitor->luaFile;
        // Fatal, because the next line cuts four characters off: on a shorter name size() - 4
        // would wrap round to a huge length.
        ASSERT_TRUE(asset.ends_with(".lua")) << name;
        asset.resize(asset.size() - 4);
        for (const Translation& language : TranslationStore::Instance()->translations) {
            // The asset goes in without its extension, and a failure names both the visitor and
            // the language.
            auto critic = CriticPaintingEvaluator::LoadCritic(asset, language.key, language.key);
            EXPECT_TRUE(critic.ok()) << name << " in " << language.key << ": " << critic.message();
        }
        Object::Destroy(go);
    }
}

} // namespace
} // namespace bm
