// The game-state dump: the character found by its tag with its state from the fixed list,
// the wall slots in indexer order, and equal states giving equal bytes.

#include "game/scenes/GameStateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/agents/AgentActionSystem.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/PaintingSlot.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace bm {
namespace {

// The smallest wall slot the indexer can find. Its container needs the transform, so it is made in
// Awake, and GetContainer may only be called after that.
class DumpWallSlot : public Behaviour, public PaintingSlot {
public:
    std::unique_ptr<PaintingContainer> container;
    void Awake() override { container = std::make_unique<PaintingContainer>(transform()); }
    PaintingContainer& GetContainer() override { return *container; }
    bool SwitchFrame() const override { return false; }
};

class GameStateDumpTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        game = std::make_unique<test::TestGame>(test::TestGameOptions{.startScene = "acttest"});
        ASSERT_TRUE(game->booted()) << game->bootError();
    }
    void TearDown() override {
        // The game is released while the render context still exists, since its objects hold
        // render resources, and the renderer is shut down last.
        game.reset();
        test::RenderTest::TearDown();
        Renderer::Shutdown();
    }
    // Parsing throws on malformed text, so each use also checks that the dump is valid JSON.
    nlohmann::json Dump() { return nlohmann::json::parse(GameStateDump::Text(7)); }

    std::unique_ptr<test::TestGame> game;
};

TEST_F(GameStateDumpTest, TheCharacterIsTheObjectTaggedPlayerWithItsState) {
    EXPECT_TRUE(Dump()["character"].is_null());
    GameObject* artist = GameObject::Create("Artist");
    // The object is named "Artist", so only the tag can lead the dump to it.
    artist->tag = "Player";
    artist->transform()->SetPosition({1.5f, 0.0f, -2.25f});
    auto* actions = artist->AddComponent<AgentActionSystem>();
    nlohmann::json c = Dump()["character"];
    EXPECT_EQ(c["position"], nlohmann::json::parse("[1.5, 0, -2.25]"));
    EXPECT_EQ(c["state"], "idle");
    // The state follows from the number of objectives: none or one counts as idle, and a second
    // one on top makes it interacting.
    actions->objectives.push_back(std::make_shared<AgentActionSystem::State>());
    EXPECT_EQ(Dump()["character"]["state"], "idle"); // the base state alone
    actions->objectives.push_back(std::make_shared<AgentActionSystem::State>());
    EXPECT_EQ(Dump()["character"]["state"], "interacting");
    // An inactive character is left out just like a missing one, though its tag is still set.
    artist->SetActive(false);
    EXPECT_TRUE(Dump()["character"].is_null());
}

TEST_F(GameStateDumpTest, SlotsComeInIndexerOrderWithTheirPaintings) {
    GameObject* wall = GameObject::Create("Slots");
    for (const char* name : {"B", "A", "C"}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(wall->transform(), false);
        go->AddComponent<DumpWallSlot>();
    }
    auto* indexer = wall->AddComponent<PaintingSlotIndexer>();
    indexer->Refresh();
    ASSERT_EQ(indexer->Count(), 3u);
    auto material = Material::Create("Standard");
    PaintingScore score;
    score.valid = true;
    score.name = "Dusk";
    score.originality = 0.1f;
    score.colorDominance.assign(25, 0.04f);
    score.frameLevel = 2;
    Painting* p = Painting::Create(Mesh::GetPrimitive(PrimitiveType::Quad), *material, test::SolidTexture(16, 16, {255, 0, 0, 255}), score);
    p->isPortrait = false;
    // Only the middle slot gets a painting, so its index in the dump must match the indexer's, and
    // the empty slots on both sides must stay in the list as null instead of being skipped.
    indexer->Slot(1)->GetContainer().PutPainting(p);

    const std::string text = GameStateDump::Text(7);
    nlohmann::json slots = nlohmann::json::parse(text)["slots"];
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0].is_null());
    EXPECT_TRUE(slots[2].is_null());
    EXPECT_EQ(slots[1]["name"], "Dusk");
    EXPECT_EQ(slots[1]["orientation"], "landscape");
    EXPECT_EQ(slots[1]["score"]["frameLevel"], 2);
    EXPECT_EQ(slots[1]["score"]["colorDominance"].size(), 25u);
    // Searched in the raw text because parsing would hide the spelling. Widened to double, 0.1f
    // would print as 0.10000000149 and so on.
    EXPECT_NE(text.find("\"originality\": 0.1,"), std::string::npos) << "floats in their shortest round-trip form";
    // A second dump of the unchanged state must match byte for byte, so that dumps can be compared
    // as plain text.
    EXPECT_EQ(GameStateDump::Text(7), text);
}

} // namespace
} // namespace bm
