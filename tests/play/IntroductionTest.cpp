// A new game teaches itself, headless in "Act1.1": the easel card 7 s in with the guiding
// arrows once it is unfolded, the easel's use cancelling both, the register card half a day
// later; then one-shot hints fire, the game is saved, the process quits, and a new one
// continues the save: no hint repeats and the introduction does not run again.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/data/FileUtil.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TapTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractableRegister.h"
#include "game/agents/MainCharacterController.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/progression/GameIntroductor.h"
#include "game/progression/TutorialArrows.h"
#include "game/state/Player.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace bm::test {
namespace {

class Introduction : public ::testing::Test {
protected:
    void Boot() {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "Act1.1", .dt = 0.05f});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
    }
    void Quit() {
        game.reset();
        Renderer::Shutdown();
    }
    void TearDown() override { Quit(); }

    SpeechBubbleManager* Feed() const { return UISystem::instance()->speechManager.Get(); }
    // The live information cards with this header.
    int Count(const std::string& header) const {
        int n = 0;
        for (const auto& ref : Feed()->instances)
            if (auto* info = dynamic_cast<InformationInstance*>(ref.Get()); info && info->header->text == header && !info->canceled) ++n;
        return n;
    }
    InformationInstance* Card(const std::string& header) const {
        for (const auto& ref : Feed()->instances)
            if (auto* info = dynamic_cast<InformationInstance*>(ref.Get()); info && info->header->text == header) return info;
        return nullptr;
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / game->dt()) && !done(); ++i) game->Step();
        return done();
    }
    void Click(glm::vec2 p) {
        game->Press(p.x, p.y);
        game->Step();
        game->Release();
        game->Step();
    }
    // A screenshot for people, when BM_SHOTS names a folder.
    static void Shot(const std::string& name) {
        if (const char* dir = std::getenv("BM_SHOTS")) {
            Renderer::DrawFrame();
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name).ok());
        }
    }
    static glm::vec2 Centre(Component* c) {
        auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }

    std::optional<TestGame> game;
};

TEST_F(Introduction, EaselThenRegisterThenNothingAgainAfterContinuing) {
    Boot();
    auto* introductor = FindObjectOfType<GameIntroductor>();
    ASSERT_NE(introductor, nullptr);
    ASSERT_TRUE(introductor->arrows);
    GameObject* arrows = introductor->arrows->gameObject();
    EXPECT_FALSE(arrows->activeSelf()) << "hidden until the card is unfolded";

    // The easel card comes at 7 s, with its hint arrow and no guiding arrows yet.
    game->StepSeconds(6.5f);
    EXPECT_EQ(Card("The easel"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Card("The easel") != nullptr; }, 1.0f));
    InformationInstance* easelCard = Card("The easel");
    EXPECT_TRUE(easelCard->hintArrow->gameObject()->activeSelf());
    EXPECT_FALSE(arrows->activeSelf());
    game->Step(20);
    Transform* artist = Player::Instance()->PlayerController->transform();
    const glm::vec3 standing = artist->GetPosition();
    Click(Centre(easelCard->expandButton.Get()));
    EXPECT_TRUE(easelCard->isExpanded);
    game->StepSeconds(1.0f);
    EXPECT_LT(glm::distance(artist->GetPosition(), standing), 0.01f) << "a click on the card does not walk the artist";
    Shot("27-easel-introduction.png");
    EXPECT_TRUE(arrows->activeSelf()) << "unfolding shows the arrows";
    EXPECT_FALSE(easelCard->hintArrow->gameObject()->activeSelf());

    // Using the easel cancels the card and hides the arrows.
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto tap = TapTarget::Resolve("Easel/Canvas Holder", Physics::DefaultRaycastLayers);
    ASSERT_TRUE(tap.ok()) << tap.message();
    Click(*tap);
    ASSERT_TRUE(StepUntil([&] { return easel->hasBeenEntered; }, 20.0f)) << "the artist walks to the easel";
    EXPECT_TRUE(easelCard->canceled);
    EXPECT_FALSE(arrows->activeSelf());
    UISystem::instance()->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, false)->OnCloseButtonPressed();
    ASSERT_TRUE(StepUntil([&] { return Card("The easel") == nullptr; }, 2.0f)) << "the cancelled card closes";

    // Half a day after the easel card: the register card, unfolded, the register highlighted.
    auto* till = FindObjectOfType<InteractableRegister>();
    EXPECT_FALSE(till->onceSelected);
    ASSERT_TRUE(StepUntil([&] { return Card("The register") != nullptr; }, 150.0f));
    EXPECT_TRUE(Card("The register")->autoExpand);
    EXPECT_TRUE(till->onceSelected);

    // A sale's fame fires the first one-shot hints; the game is saved.
    Player* player = Player::Instance();
    player->AddFame(Faction::Punk, 0.05f);
    const char* const oneShot[] = {"Bids and haggling", "Customers' tastes"};
    for (const char* header : oneShot) EXPECT_EQ(Count(header), 1) << header;
    if (std::getenv("BM_SHOTS")) {
        game->StepSeconds(1.0f);
        Click(Centre(Card(oneShot[1])->expandButton.Get()));
        game->StepSeconds(1.5f);
        Shot("27-hint-card.png");
    }
    player->SaveGame();
    ASSERT_TRUE(StepUntil([&] { return !player->IsSaving; }, 5.0f));
    auto save = ReadBinaryFile(Player::SaveFilePath());
    ASSERT_TRUE(save.ok()) << save.message();

    // Quit; a new run finds the save and continues it.
    Quit();
    Boot();
    player = Player::Instance();
    ASSERT_TRUE(CreateDirectories(game->dataDir().string() + "/save").ok());
    ASSERT_TRUE(WriteFileAtomic(Player::SaveFilePath(), save->data(), save->size()).ok());
    player->LoadFromDisk();
    ASSERT_TRUE(player->CanContinueGame());
    player->ShouldInitializeFromSave = true;
    ASSERT_TRUE(game->LoadScene("Act1.1"));
    game->Step(2);
    EXPECT_FALSE(player->ShouldInitializeFromSave) << "restored";
    EXPECT_FLOAT_EQ(player->GetFame(Faction::Punk), 0.05f);
    introductor = FindObjectOfType<GameIntroductor>();
    ASSERT_NE(introductor, nullptr);
    EXPECT_FALSE(introductor->sequence.IsRunning()) << "no introduction in a continued game";

    Feed()->CancelAll();
    game->Step(40);
    player->AddFame(Faction::Punk, 0.05f);
    for (const char* header : oneShot) EXPECT_EQ(Count(header), 0) << header << " fired again";
    EXPECT_EQ(Count("Bills"), 1) << "a hint the save had not fired still fires";
    game->StepSeconds(8.0f);
    EXPECT_EQ(Card("The easel"), nullptr);
}

} // namespace
} // namespace bm::test
