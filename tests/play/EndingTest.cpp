// The ending, headless, from a game with sold paintings: the ending gallery hangs them,
// visitors come in and stroll among them, the epilogue and the credits play, and the game
// returns to the main menu by itself.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/InteractablePainting.h"
#include "game/painting/Painting.h"
#include "game/progression/CreditsUI.h"
#include "game/progression/EndGameAgentController.h"
#include "game/progression/EndGameSequencer.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace bm::test {
namespace {

struct EndingPlayRenderer {
    EndingPlayRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~EndingPlayRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Sells `count` paintings of diagonal colour bands, as sales add them to the history.
void SellBandPaintings(int count) {
    const Color32 inks[] = {{190, 60, 50, 255}, {40, 90, 170, 255}, {230, 180, 40, 255}, {40, 140, 90, 255}, {120, 60, 150, 255}};
    for (int i = 0; i < count; ++i) {
        Texture2D picture(64, 80);
        std::vector<Color32> px(64 * 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x + y + 9 * i) / 12) % 2 ? inks[i % 5] : inks[(i + 2) % 5];
        picture.SetPixels32(px);
        picture.Apply();
        PaintingScore score;
        score.valid = true;
        score.name = "Sold " + std::to_string(i);
        Player::Instance()->AddHistoricalPainting(picture, score, i % 2 == 0);
    }
}

class EndingPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(2);
    }
    // A screenshot for people, when BM_SHOTS names a folder.
    static void Shot(const std::string& name) {
        if (const char* dir = std::getenv("BM_SHOTS")) {
            Renderer::DrawFrame();
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name).ok());
        }
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
    static int HungPaintings() {
        int n = 0;
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>()) n += slot->GetContainer().hasPainting();
        return n;
    }

    EndingPlayRenderer renderer;
    TestGame game{{.dt = 1.0f / 30.0f}};
};

TEST_F(EndingPlayTest, TheEndingHangsTheSoldPaintingsPlaysItsTextsAndCreditsAndReturnsToTheMenu) {
    SellBandPaintings(5);
    ASSERT_TRUE(game.LoadScene("ActWin3.1"));
    game.Step(2);
    EXPECT_EQ(HungPaintings(), 5);
    std::vector<std::string> epilogue;
    for (const EndScreenTextSequencePart& part : FindObjectOfType<EndGameSequencer>()->epilogueText) epilogue.push_back(part.text);
    ASSERT_FALSE(epilogue.empty());
    CreditsUI* credits = UISystem::instance()->GetPanel<CreditsUI>(UISystem::Panel::CREDITS, true);
    ASSERT_NE(credits, nullptr);

    std::vector<std::string> textsShown;
    bool visitorInside = false, paintingLookedAt = false, creditsRolled = false, shotTaken = false, creditsShot = false;
    std::set<uint64_t> visitors;
    float creditsTop = credits->creditsScrollContent->anchoredPosition.y;
    for (int frame = 0; frame < static_cast<int>(150.0f / game.dt()) && ActiveScene() == "ActWin3.1"; ++frame) {
        game.Step();
        if (ActiveScene() != "ActWin3.1") break;
        for (EndGameAgentController* v : FindObjectsOfType<EndGameAgentController>()) {
            visitors.insert(v->GetInstanceID());
            const glm::vec3 p = v->transform()->GetPosition();
            if (p.x > -5.5f && p.x < 5.5f && p.z > -3.5f && p.z < 4.0f) visitorInside = true;
        }
        // a visitor in front of a painting holds its slot's lock
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
            if (slot->GetContainer().hasPainting() && slot->isLocked) paintingLookedAt = true;
        if (const std::string& t = credits->epilogueText->text; !t.empty() && (textsShown.empty() || textsShown.back() != t))
            textsShown.push_back(t);
        creditsTop = std::max(creditsTop, credits->creditsScrollContent->anchoredPosition.y);
        creditsRolled = creditsRolled || creditsTop > 200.0f;
        if (!shotTaken && textsShown.size() == 1 && Time::time > 4.6) {
            Shot("26-ending-3.1-epilogue.png");
            shotTaken = true;
        }
        if (!creditsShot && creditsTop > 500.0f) {
            Shot("26-credits.png");
            creditsShot = true;
        }
    }
    EXPECT_EQ(textsShown, epilogue);
    EXPECT_TRUE(visitorInside);
    EXPECT_TRUE(paintingLookedAt);
    EXPECT_GE(visitors.size(), 2u);
    EXPECT_TRUE(creditsRolled);
    // the content scrolled out of the top of its window
    EXPECT_GE(creditsTop, credits->creditsScrollContent->rect().height - 1.0f);
    EXPECT_GT(Time::time, 30.0); // it waited before returning
    // back through the scene transitioner's curtains
    for (int frame = 0; frame < static_cast<int>(20.0f / game.dt()) && ActiveScene() != "main"; ++frame) game.Step();
    ASSERT_EQ(ActiveScene(), "main");
    game.Step(10);
    EXPECT_FALSE(HasAny(UISystem::instance()->panelStates, UISystem::Panel::CREDITS));
    // the panel lives on with the UI: the next ending starts from its defaults, bars included
    ASSERT_TRUE(game.LoadScene("ActWin3.2"));
    game.Step(2);
    EXPECT_EQ(credits->blackbarTop->rect().height, 0.0f);
    EXPECT_EQ(credits->creditsScrollContent->anchoredPosition.y, -credits->creditsScrollViewport->rect().height);
}

TEST_F(EndingPlayTest, EveryEndingGalleryHangsTheSoldPaintings) {
    SellBandPaintings(11);
    for (const char* scene : {"ActWin3.1", "ActWin3.2", "ActWin3.3", "ActWin3.4"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(game.LoadScene(scene));
        game.Step(2);
        EXPECT_EQ(HungPaintings(), 8);
        game.Step(static_cast<int>(4.9f / game.dt())); // a visitor in, the first text up
        Shot(std::string("26-ending-") + (scene + 6) + ".png");
    }
}

} // namespace
} // namespace bm::test
