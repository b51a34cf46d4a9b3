// Personas: the bid adjustment, the taste's script path, a verdict with the player's fame;
// the agent catalogue's filling rules.

#include "engine/core/GameObject.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentSpawner.h"
#include "game/progression/DayCycle.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/evaluation/ColorIndex.h"
#include "game/state/Player.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bm {
namespace {

// The expected values pin the default curve at four points: 1 at fame 0, 1.15625 at 0.25, 1.5 at
// 0.5 and 2 at 1. The case at 0.25 shows that the curve is not a straight line, since a line would
// give 10 x 1.25 = 12.5 and so 13, not 12.
TEST(AICustomerPersona, AdjustsTheBidByTheFameCurveAndEndlessFame) {
    test::TempDir dir;
    ASSERT_TRUE(test::InitEngineOnSourceAssets(dir).ok());
    auto* persona = GameObject::Create("Customer")->AddComponent<AICustomerPersona>();
    struct Case {
        int32_t bid;
        float fame, endlessFame;
        int32_t expected;
    };
    const Case cases[] = {
        {100, 0.5f, 1.0f, 150},  // the default curve is 1.5 at fame 0.5
        {100, 0.5f, 1.3f, 195},  // endless: ceiling(195.0) is 195
        {100, 0.0f, 1.0f, 100},
        {100, 1.0f, 1.0f, 200},
        {0, 0.7f, 1.3f, 0},      // nothing stays nothing
        {10, 0.25f, 1.0f, 12},   // 10 x 1.15625, rounded up
    };
    // AdjustBid takes the curve and both fame values as arguments, so the persona serves only as
    // the holder of the default curve and no frame has to run first.
    for (const Case& c : cases) EXPECT_EQ(AICustomerPersona::AdjustBid(persona->famePriceCurve, c.bid, c.fame, c.endlessFame), c.expected) << c.bid << " " << c.fame;
    Engine::Shutdown();
}

// Every ".lua" goes, wherever it stands: "Stroke.luaPleb.lua" loses both and ends at the same path
// as "StrokePleb.lua". Cutting only the ending would leave "Stroke.luaPleb". A name without the
// extension passes through unchanged.
TEST(AICustomerPersona, ScriptPathDropsEveryLuaExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"StrokePleb.lua", "CES_scriptables/en-gb/StrokePleb"},
        {"Stroke.luaPleb.lua", "CES_scriptables/en-gb/StrokePleb"},
        {"Claude", "CES_scriptables/en-gb/Claude"},
    };
    for (auto [script, path] : cases) EXPECT_EQ(AICustomerPersona::ScriptPath("en-gb", script), path) << script;
}

TEST(AICustomerPersona, JudgesWithItsTasteAtThePlayersFame) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto* persona = GameObject::Create("Customer")->AddComponent<AICustomerPersona>();
    // Faction and script name have to be set before the step, because by its end the evaluator has
    // been made from the script name.
    persona->faction = Faction::Mats;
    persona->paintEvalScriptName = "Steve.lua";
    game.Step();
    ASSERT_NE(persona->evaluator, nullptr);
    EXPECT_EQ(persona->evaluator->className, "StevePaintingEvaluator");
    EXPECT_GE(persona->excitement, 0.8f);
    EXPECT_LE(persona->excitement, 1.4f);

    // Not original: Steve refuses but still bids 10, which fame 0.5 with the Mats makes 15.
    PaintingScore dull;
    dull.valid = true;
    dull.colorComplexity = 0.5f;
    // `assign` gives the list one entry per colour index before the two writes below; all other
    // colours stay at 0 and the two halves add up to 1.
    dull.colorDominance.assign(ColorIndex::Count, 0.0f);
    dull.colorDominance[ColorIndex::White] = 0.5f;
    dull.colorDominance[ColorIndex::Black] = 0.5f;
    // The verdict reads the fame of the persona's own faction from the Player. The endless factor
    // must be 1 here: with 1.3 the bid would be 10 x 1.5 x 1.3 = 19.5, rounded up to 20.
    Player::Instance()->AddFame(Faction::Mats, 0.5f);
    const AICustomerPersona::EvaluationResult r = persona->EvaluatePainting(dull);
    // Refusing and bidding are separate results: the bid below is above zero although nothing is
    // bought, so a caller has to look at `buying` and not at the bid.
    EXPECT_FALSE(r.buying);
    EXPECT_EQ(r.lineArray, "notOriginalLines");
    ASSERT_TRUE(r.dialogue.has_value());
    EXPECT_EQ(r.bid, 15);
}

// A script that cannot be found leaves the evaluator null and logs an error with its name.
// EvaluatePainting has to cope with the null evaluator and answer with a refusal.
TEST(AICustomerPersona, WithoutItsTasteTheVerdictFailsAndRefuses) {
    test::TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto* persona = GameObject::Create("Customer")->AddComponent<AICustomerPersona>();
    persona->paintEvalScriptName = "NoSuchTaste.lua";
    game.Step();
    EXPECT_EQ(persona->evaluator, nullptr);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "NoSuchTaste"));
    EXPECT_FALSE(persona->EvaluatePainting(PaintingScore{}).buying);
}

// Writes agent templates as asset files. They must be on disk before the step that follows adding
// the AIAgentStorage, as the tests read the filled catalogue right after it.
class AgentCatalogue : public test::EngineFixture {
protected:
    // `file` may contain a subfolder and is independent of `name`, which is the key in the
    // catalogue. Both go in as they are, so a name must not contain quotes or backslashes, or the
    // JSON breaks.
    void WriteAgent(const std::string& file, const std::string& name, bool withActionSystem = true) {
        WriteAsset("resources/AIAgents/" + file + ".json",
                   "{\"name\": \"" + name + "\", \"components\": [" + (withActionSystem ? "{\"type\": \"AgentActionSystem\"}" : "") +
                       "]}");
    }
};

// The order comes from the file paths, neither from the order of writing (B was first) nor from
// the names ("Pleb" would sort before "Punk"). "Prop" is passed over because its template has no
// AgentActionSystem.
TEST_F(AgentCatalogue, FillsInLoadOrderAndListsAndCopiesByName) {
    WriteAgent("B", "Customer.Pleb.Bea");
    WriteAgent("A", "Customer.Punk.Al");
    WriteAgent("Specials/Critic", "Special.Critic");
    WriteAgent("Prop", "Not.An.Agent", false);
    auto* storage = GameObject::Create("Manager")->AddComponent<AIAgentStorage>();
    Step();
    std::vector<std::string> names;
    for (const auto& [name, templ] : storage->agents) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Customer.Punk.Al", "Customer.Pleb.Bea", "Special.Critic"}));

    auto customers = storage->ListMatchingAgents([](const std::string& n) { return n.starts_with("Customer."); });
    EXPECT_EQ(customers, (std::vector<std::string>{"Customer.Punk.Al", "Customer.Pleb.Bea"}));
    EXPECT_TRUE(storage->ListMatchingAgents([](const std::string&) { return false; }).empty());

    GameObject* copy = storage->InstantiateAgent("Special.Critic");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Special.Critic");
    EXPECT_NE(copy->GetComponent<AgentActionSystem>(), nullptr);
    // A template that was passed over during the filling cannot be copied by name either: the
    // result is null and the error names it.
    EXPECT_EQ(storage->InstantiateAgent("Not.An.Agent"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Not.An.Agent"));
}

TEST_F(AgentCatalogue, ASecondTemplateOfTheSameNameStopsTheFilling) {
    WriteAgent("A", "Customer.Pleb.Bea");
    WriteAgent("B", "Customer.Pleb.Bea");
    WriteAgent("C", "Customer.Pleb.Cy");
    auto* storage = GameObject::Create("Manager")->AddComponent<AIAgentStorage>();
    Step();
    // The filling stops at B, the duplicate, instead of skipping it: C has a name of its own and
    // is still not listed. The first template keeps the name.
    ASSERT_EQ(storage->agents.size(), 1u);
    EXPECT_EQ(storage->agents[0].second->path, "AIAgents/A");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "second agent \"Customer.Pleb.Bea\""));
}

TEST_F(AgentCatalogue, TheSpawnerTakesTheCatalogueAndDayCycleOfItsObject) {
    WriteAgent("A", "Customer.Pleb.Bea");
    GameObject* manager = GameObject::Create("Manager");
    auto* storage = manager->AddComponent<AIAgentStorage>();
    auto* dayCycle = manager->AddComponent<DayCycle>();
    auto* spawner = manager->AddComponent<AgentSpawner>();
    // One step is enough for both links and the filling: afterwards the spawner refers to its
    // sibling components, and the catalogue reached through it already holds the one agent.
    Step();
    EXPECT_EQ(spawner->storage.Get(), storage);
    EXPECT_EQ(spawner->dayCycle.Get(), dayCycle);
    EXPECT_EQ(spawner->storage->ListMatchingAgents([](const std::string&) { return true; }).size(), 1u);
}

} // namespace
} // namespace bm
