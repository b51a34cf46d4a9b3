// The story's last step, headless: in a final act the faction's fame above its target sets
// off the euphoric phase (the bloom swells), then the win loads that act's ending, which hangs
// the paintings the player sold during the game, plays its texts and credits and returns to
// the main menu.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/agents/InteractablePainting.h"
#include "game/painting/Painting.h"
#include "game/common/Faction.h"
#include "game/progression/EndGameSequencer.h"
#include "game/progression/WinProgressionTracker.h"
#include "game/state/Player.h"

#include <gtest/gtest.h>

#include <set>

namespace bm::test {
namespace {

// Keeps the renderer alive for the whole test. It is declared before the game, so it is shut down
// after the game is destroyed.
struct WinRenderer {
    WinRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~WinRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Gives an empty name when no scene is active, so the waiting loops below can compare names in
// every frame of a scene change.
std::string WinActiveScene() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }

TEST(WinPlay, TheFinalActsWinPlaysItsEndingWithTheSoldPaintingsAndReturnsToTheMenu) {
    WinRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    // A step is a thirtieth of a second, so the frame limits below read as 30 times the seconds
    // allowed.
    TestGame game{{.startScene = "Act3.1", .dt = 1.0f / 30.0f}};
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.Step(2);
    // the paintings sold earlier in the story
    std::set<std::string> sold;
    for (int i = 0; i < 4; ++i) {
        Texture2D picture(48, 60);
        // Red differs per picture (0, 60, 120, 180), but the comparison at the end goes by the
        // score's name.
        picture.SetPixels32(std::vector<Color32>(48 * 60, Color32{static_cast<uint8_t>(60 * i), 120, 200, 255}));
        picture.Apply();
        PaintingScore score;
        score.valid = true;
        score.name = "Sold " + std::to_string(i);
        Player::Instance()->AddHistoricalPainting(picture, score, true);
        sold.insert(score.name);
    }
    auto* tracker = FindObjectOfType<WinProgressionTracker>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_EQ(tracker->winLevelName, "ActWin3.1");
    ASSERT_NE(Camera::main(), nullptr);
    // Held through a Ref because the camera's scene is unloaded during the test; the loop checks
    // it before each use.
    Ref<Bloom> bloom(Camera::main()->GetComponent<Bloom>());
    ASSERT_NE(bloom.Get(), nullptr);
    EXPECT_FALSE(bloom->enabled()) << "bloom is off by default";
    const float bloomBefore = bloom->intensity;

    Player::Instance()->AddFame(Faction::Minimalist, 1.0f);
    // No frame is stepped in between: adding the fame has to mark the win at once.
    EXPECT_TRUE(tracker->won);
    float bloomPeak = bloomBefore;
    bool bloomOn = false;
    // Waits at most 60 seconds of game time. The scene is checked again after the step, which may
    // have changed it, and the peak is kept because the intensity may fall again before the scene
    // ends.
    for (int frame = 0; frame < 60 * 30 && WinActiveScene() == "Act3.1"; ++frame) {
        game.Step();
        if (bloom.Get() && WinActiveScene() == "Act3.1") {
            bloomPeak = std::max(bloomPeak, bloom->intensity);
            bloomOn = bloomOn || bloom->enabled();
        }
    }
    EXPECT_TRUE(bloomOn) << "the euphoric phase turns bloom on";
    EXPECT_GT(bloomPeak, bloomBefore + 1.0f) << "and swells it";
    // Allows 20 more seconds for the ending to become the active scene.
    for (int frame = 0; frame < 30 * 20 && WinActiveScene() != "ActWin3.1"; ++frame) game.Step();
    ASSERT_EQ(WinActiveScene(), "ActWin3.1");
    game.Step(3);

    std::set<std::string> hung;
    for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
        if (Painting* p = slot->GetContainer().painting.Get()) hung.insert(p->score().name);
    // Sets ignore the order of the slots; equality means that every sold painting hangs and no
    // other does.
    EXPECT_EQ(hung, sold);
    ASSERT_NE(FindObjectOfType<EndGameSequencer>(), nullptr);
    // The texts and credits have up to 240 seconds, or 7200 steps, to lead back to the menu.
    for (int frame = 0; frame < 30 * 240 && WinActiveScene() != "main"; ++frame) game.Step();
    EXPECT_EQ(WinActiveScene(), "main");
}

} // namespace
} // namespace bm::test
