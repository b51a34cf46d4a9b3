// From boot to play and back, headless: the boot order's log lines, the main menu, New Game
// through the curtains and the title card into the first act, the game menu back to the main
// menu, and Continue into the act again; with the transitioner's rules on the way (one load
// at a time, the save lock and a pending save hold the load, an unknown card is empty, the
// 3D menu takes the pointer only in "main").

#include "tests/support/TestGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/ActManager.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/scenes/CurtainCloseTrigger.h"
#include "engine/data/Prefs.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "game/painting/Painting.h"
#include "game/platform/DeviceDetector.h"
#include "game/scenes/ArtPool.h"
#include "game/scenes/GameMenuUI.h"
#include "game/scenes/MainMenuPainting.h"
#include "tests/support/LoopbackServer.h"
#include "game/scenes/MainMenuUI.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bm::test {
namespace {

// Built before the game and destroyed after it, by the order of the fixture's members.
struct MenuRenderer {
    MenuRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~MenuRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Gives an empty string when no scene is active, so callers can compare names without a null
// check.
std::string ActiveScene() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

// Gives false when the menu object cannot be found, so a missing menu and one that ignores the
// pointer read the same.
bool MenuTakesThePointer() {
    GameObject* menu = GameObject::Find("3DMainMenu");
    auto* group = menu ? menu->GetComponent<CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
    }
    // Steps until `done` or `seconds` of game time have passed; false if it never came.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20) {
        // Game time counts as 60 steps a second, so the default 20 seconds are 1200 steps. `done`
        // is called before each step and once more for the result, so it should only look at state
        // and not change it.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) game.Step();
        return done();
    }
    // A click where a scripted tap on `path` would land.
    void Tap(const std::string& path) {
        const Status tapped = game.Tap(path);
        // A fatal assertion in a helper returns from the helper only. The test goes on after a
        // failed tap and usually fails again at its next wait.
        ASSERT_TRUE(tapped.ok()) << tapped.message();
    }
    bool InMainMenu() { return ActiveScene() == "main" && !SceneTransitioner::loadRoutine().IsRunning(); }
    bool InAct() { return ActiveScene() == "Act1.1" && !SceneTransitioner::loadRoutine().IsRunning(); }

    MenuRenderer renderer;
    TestGame game{{.startScene = "boot"}};
};

TEST_F(MenuFlow, BootNewGameGameMenuMainMenuAndContinue) {
    ASSERT_TRUE(StepUntil([&] { return InMainMenu() && UISystem::instance(); }));
    // Only the first index needs a check against zero. The two comparisons after it make the
    // others larger, so a missing line, with its negative index, fails there.
    const int loading = game.log().IndexOf("LOADING SCENETRANSITIONER"), load = game.log().IndexOf("Load Main"),
              loaded = game.log().IndexOf("Loaded Main");
    ASSERT_GE(loading, 0);
    EXPECT_LT(loading, load);
    EXPECT_LT(load, loaded);
    EXPECT_TRUE(game.log().Contains("Loading tablet canvas"));
    EXPECT_TRUE(MenuTakesThePointer());
    auto* continueButton = GameObject::Find("3DMainMenu/Buttons/Continue")->GetComponent<Button>();
    EXPECT_FALSE(continueButton->IsInteractable()) << "a first start has nothing to continue";
    auto* painting = FindObjectOfType<MainMenuPainting>();
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(painting->canvasTexture, nullptr) << "no cache, no address: the easel stays blank";
    EXPECT_TRUE(painting->link.empty());

    // New Game: the curtains close, the card of the act shows, the act opens.
    int closings = 0;
    // Subscribed before the tap, so that no closing is missed.
    CurtainCloseTrigger::onClose().Add([&] { ++closings; }, nullptr);
    Tap("3DMainMenu/Buttons/New Game");
    EXPECT_TRUE(SceneTransitioner::loadRoutine().IsRunning());
    EXPECT_FALSE(MenuTakesThePointer()) << "the menu lets go of the pointer during the load";
    SceneTransitioner* transitioner = SceneTransitioner::_inst();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "transition"; }));
    EXPECT_EQ(closings, 2) << "each curtain's closing state fires the trigger";
    // While the card's scene is active the curtain stays closed; it opens again with the act.
    EXPECT_FALSE(transitioner->lCurtain->GetBool("Open"));
    // The subtitle's alpha passes 0.99 when its fade-in is as good as complete, so the title is
    // read while the card is showing.
    ASSERT_TRUE(StepUntil([&] { return transitioner->transitionTextSubtitle->rendererColor().a > 0.99f; }));
    EXPECT_EQ(transitioner->transitionTextTitle->text, "Act I: The Studio");
    ASSERT_TRUE(StepUntil([&] { return InAct(); }));
    EXPECT_TRUE(transitioner->lCurtain->GetBool("Open"));
    // Checks that the load leaves game time running at normal speed.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_NE(ActManager::inst(), nullptr);
    EXPECT_FALSE(Player::Instance()->IsEndlessMode);
    EXPECT_TRUE(HasAny(UISystem::instance()->panelStates, UISystem::Panel::PAUSE_PANEL)) << "the pause control shows in the act";
    EXPECT_TRUE(GameObject::Find("UI/Panels/Pause Panel/Pause Button")->activeInHierarchy());

    // Pause: the game menu; its main-menu button goes back and the act's save can be continued.
    ASSERT_TRUE(StepUntil([&] { return ActManager::inst()->pausingEnabled(); }));
    ActManager::inst()->Pause();
    game.Step();
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(HasAny(ui->panelStates, UISystem::Panel::GAME_MENU));
    // A pending save holds back a scene load, so it is allowed to finish before the button is
    // tapped.
    ASSERT_TRUE(StepUntil([&] { return !Player::Instance()->IsSaving; }));
    Tap("UI/Panels/Game Menu/Card/Main Menu");
    ASSERT_TRUE(StepUntil([&] { return InMainMenu(); }, 30));
    EXPECT_TRUE(MenuTakesThePointer());
    EXPECT_FALSE(HasAny(ui->panelStates, UISystem::Panel::GAME_MENU));
    // Fetched again, because the first pointer belonged to the menu scene that was unloaded on the
    // way to the act.
    continueButton = GameObject::Find("3DMainMenu/Buttons/Continue")->GetComponent<Button>();
    ASSERT_TRUE(continueButton->IsInteractable());

    Tap("3DMainMenu/Buttons/Continue");
    // The flag is set by the tap itself, before the act loads, so that the act can restore from
    // the save when it starts.
    EXPECT_TRUE(Player::Instance()->ShouldInitializeFromSave);
    ASSERT_TRUE(StepUntil([&] { return InAct(); }, 30));
}

// An endless game started from the menu of a fresh process has the extra tools from the start.
TEST_F(MenuFlow, EndlessModeFromAFreshStartHasTheExtraTools) {
    ASSERT_TRUE(StepUntil([&] { return InMainMenu() && UISystem::instance(); }));
    Tap("3DMainMenu/Buttons/Endless");
    Tap("3DMainMenu/Endless Options/Act1_1");
    // The painter is waited for as well as the act, since the checks below need it.
    ASSERT_TRUE(StepUntil([&] { return InAct() && CanvasPainterUI::EaselPainter(); }, 30));
    game.Step(2);
    EXPECT_TRUE(Player::Instance()->IsEndlessMode);
    CanvasPainter* painter = CanvasPainterUI::EaselPainter();
    EXPECT_TRUE(painter->IsSprayBrushEnabled());
    EXPECT_TRUE(painter->IsLazyBrushEnabled());
}

// Two things hold a load, and they are released in turn: first the lock, then the save that was
// waiting for the lock.
TEST_F(MenuFlow, OneLoadAtATimeHeldByTheSaveLockAndByAPendingSave) {
    ASSERT_TRUE(StepUntil([&] { return InMainMenu(); }));
    Player* player = Player::Instance();
    player->LockSaving(); // a painting being evaluated
    SceneTransitioner::LoadScene("Act1.1", 0.35f);
    // Comes while the first request is still running, so it is dropped. The act opening at the end
    // shows that the first request won.
    SceneTransitioner::LoadScene("main", 0.35f);
    // Eight seconds is long enough for the scene to have changed if the lock did not hold it.
    game.StepSeconds(8);
    EXPECT_EQ(ActiveScene(), "main") << "the scene stays while the lock is held";
    // Called while the lock is held, so that a save is already pending when the lock opens. In the
    // other order the load would not have to wait for both.
    player->SaveGame(); // waits for the lock, so it is pending
    player->UnlockSaving();
    // Stops at the first scene after "main", which must be the card's scene and not the act
    // itself.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() != "main"; }));
    EXPECT_EQ(ActiveScene(), "transition");
    ASSERT_TRUE(StepUntil([&] { return InAct(); }, 30));
    EXPECT_TRUE(game.log().Contains("Loaded Main")) << "boot order";
    EXPECT_FALSE(game.log().Contains(LogLevel::Error, "SceneTransitioner")) << "the second request was dropped quietly";
}

TEST_F(MenuFlow, CardsByNameAndUnknownScenesStay) {
    ASSERT_TRUE(StepUntil([&] { return InMainMenu(); }));
    SceneTransitioner* t = SceneTransitioner::_inst();
    EXPECT_EQ(t->CardFor("Act1.1").title, "Act I: The Studio");
    EXPECT_EQ(t->CardFor("Act9.9").title, "");
    EXPECT_EQ(t->CardFor("Act9.9").subTitle, "");
    // Every act offered in endless mode needs a card, or its title would be blank during the load.
    for (const char* act : EndlessOptionTree::ActScenes) EXPECT_NE(t->CardFor(act).title, "") << act;

    // An unknown name is refused within the call: no routine starts and an error is logged, so the
    // menu stays usable.
    SceneTransitioner::LoadScene("Act9.9", 0.35f);
    EXPECT_FALSE(SceneTransitioner::loadRoutine().IsRunning());
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "no scene named \"Act9.9\""));
    game.Step();
    EXPECT_EQ(ActiveScene(), "main");
}

TEST_F(MenuFlow, ExitWaitsForAPendingSaveAndIgnoresTheOtherButtons) {
    ASSERT_TRUE(StepUntil([&] { return InMainMenu() && UISystem::instance(); }));
    // The panel is opened directly, because the test needs its buttons' handlers and not the way
    // to it.
    UISystem::instance()->PushPanelState(UISystem::Panel::GAME_MENU);
    auto* menu = UISystem::instance()->GetPanel<GameMenuUI>(UISystem::Panel::GAME_MENU, true);
    ASSERT_NE(menu, nullptr);
    Player* player = Player::Instance();
    // Locking before saving keeps the save pending for as long as the test wants.
    player->LockSaving();
    player->SaveGame();
    ASSERT_TRUE(player->IsSaving);
    // The first press starts the wait for the save. The main-menu press and the second exit press
    // must neither start a load nor quit early.
    menu->OnExitButtonPressed();
    menu->OnMainMenuButtonPressed();
    menu->OnExitButtonPressed();
    // Half a second of game time, in which a quit that ignored the save would show.
    game.Step(30);
    EXPECT_FALSE(Engine::QuitRequested());
    EXPECT_FALSE(SceneTransitioner::loadRoutine().IsRunning()) << "the main-menu button is ignored while quitting";
    player->UnlockSaving();
    ASSERT_TRUE(StepUntil([&] { return Engine::QuitRequested(); }, 2));
    EXPECT_FALSE(player->IsSaving);
}

// A picture in one flat colour. The tests tell paintings apart by size alone, so the sizes passed
// in must differ.
std::vector<uint8_t> MenuPng(int w, int h) {
    DecodedImage image{w, h, std::vector<Color32>(static_cast<size_t>(w * h), Color32{30, 120, 200, 255})};
    return ImageCodec::EncodePNG(image).value();
}

TEST_F(MenuFlow, TheCachedPaintingShowsAtOnceAndANewerPoolReplacesIt) {
    // Written before the main menu loads (the boot scene's first frames).
    const std::string folder = ArtPool::Folder();
    // Version 1 with a portrait picture of 6 by 8. The served pool has version 2 and a landscape
    // picture of 10 by 4, so version, width and orientation all show which one is on the easel.
    JsonImagePool cached{.version = 1, .link = "https://art.example/old", .paintings = {{"Old Hand", "old.png", 6, 8, true}}};
    ASSERT_TRUE(ArtPool::Install(folder, cached, {MenuPng(6, 8)}).ok());
    LoopbackServer server;
    const std::vector<uint8_t> fresh = MenuPng(10, 4);
    server.Serve("/art.json", ArtPool::Write({.version = 2, .link = "https://art.example/new", .paintings = {{"New Hand", "new.png", 10, 4, false}}}));
    server.Serve("/new.png", std::string(fresh.begin(), fresh.end()));
    // Set before the menu scene loads, because the painting looks up its address there.
    Prefs::SetString(MainMenuPainting::PaintingOfTheWeekUrl, server.BaseUrl());

    ASSERT_TRUE(StepUntil([&] { return FindObjectOfType<MainMenuPainting>() != nullptr; }));
    auto* painting = FindObjectOfType<MainMenuPainting>();
    Text* author = painting->authorText.Get();
    // One second is enough for the cached picture, which needs no answer from the server.
    ASSERT_TRUE(StepUntil([&] { return painting->canvasTexture != nullptr; }, 1));
    EXPECT_EQ(author->text, "Old Hand");
    EXPECT_EQ(painting->canvasTexture->width(), 6);
    ASSERT_TRUE(StepUntil([&] {
        // The answer arrives in real time while headless steps pass much faster. Without this
        // pause the 1200 steps could run out before the download is done.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return painting->webSuccess;
    }));
    EXPECT_EQ(author->text, "New Hand");
    EXPECT_EQ(painting->link, "https://art.example/new");
    EXPECT_FALSE(painting->isPortrait);
    EXPECT_EQ(painting->canvasTexture->width(), 10);
    // The new pool must also have replaced the old one on disk, so that the next start shows it at
    // once.
    EXPECT_EQ(ArtPool::ReadCached(folder)->version, 2);
    const glm::quat turned = painting->transform()->localRotation;
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(turned, glm::quat(1, 0, 0, 0) * Painting::LandscapeRotator)), 1.0f, 1e-4f)
        << "a landscape painting is turned on the easel";
}

// A plain TEST, because the MenuFlow fixture would boot its game before the body could set the
// variable.
TEST(MenuFlowPhone, APhoneGetsTheMobileCanvas) {
    setenv(DeviceDetector::OverrideVariable, "phone", 1);
    DeviceDetector::Reset();
    {
        // The inner scope destroys the game and then the renderer before the override is taken
        // away.
        MenuRenderer renderer;
        ASSERT_TRUE(renderer.ok);
        TestGame game{{.startScene = "boot"}};
        game.Step(5);
        EXPECT_TRUE(game.log().Contains("detected: Phone"));
        EXPECT_TRUE(game.log().Contains("Loaded mobile canvas"));
        GameObject* money = GameObject::Find("UI/Money Panel");
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetComponent<RectTransform>()->sizeDelta.x, 330.0f) << "the phone layout is the larger one";
    }
    // Both steps are needed, or later tests in this process would still run as a phone.
    unsetenv(DeviceDetector::OverrideVariable);
    DeviceDetector::Reset();
}

} // namespace
} // namespace bm::test
