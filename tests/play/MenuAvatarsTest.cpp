// The main menu's avatars, headless from boot: the avatar button brings each avatar's model
// and portrait in turn, and the hidden code asks for Zazevu's language once.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/AvatarSelection.h"
#include "game/platform/ZazevuEnabler.h"
#include "game/scenes/SceneTransitioner.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

// Must outlive the game that draws with it; the fixture's member order sees to that.
struct AvatarMenuRenderer {
    AvatarMenuRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~AvatarMenuRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Which of the three stage models has its renderers on ("" if none or several).
std::string ShownModel() {
    // Builds a name from the models that are on, so a wrong state reads clearly in a failed
    // comparison. With two models on it gives "Brushmonger+Zazevu", which equals no single name.
    std::string shown;
    for (const char* name : {"Brushmonger", "Zazevu", "Vorlan"}) {
        GameObject* model = GameObject::Find(std::string("Avatars/") + name);
        if (!model) return "missing " + std::string(name);
        auto renderers = model->GetComponentsInChildren<MeshRenderer>(true);
        // The first renderer sets the expected state and the others must agree with it. A model
        // without renderers counts as off.
        bool on = !renderers.empty() && renderers.front()->enabled();
        for (MeshRenderer* r : renderers)
            if (r->enabled() != on) return std::string(name) + " half shown";
        if (on) shown += shown.empty() ? name : std::string("+") + name;
    }
    return shown;
}

class MenuAvatars : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        // At most 1200 steps. The check comes before each step, so no step is spent once the menu
        // is there.
        for (int i = 0; i < 20 * 60 && !InMainMenu(); ++i) game.Step();
        ASSERT_TRUE(InMainMenu());
        game.Step(2);
    }
    // The scene can be active before its load routine has ended, so both are checked.
    static bool InMainMenu() {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == "main" && !SceneTransitioner::loadRoutine().IsRunning();
    }
    void Tap(const std::string& path) {
        const Status tapped = game.Tap(path);
        ASSERT_TRUE(tapped.ok()) << tapped.message();
    }
    AvatarMenuRenderer renderer;
    TestGame game{{.startScene = "boot"}};
};

TEST_F(MenuAvatars, TheAvatarButtonBringsEachModelAndPortraitInTurn) {
    auto* portrait = GameObject::Find("3DMainMenu/Avatar/Portrait")->GetComponent<Image>();
    auto* label = GameObject::Find("3DMainMenu/Avatar/Label")->GetComponent<Text>();
    ASSERT_NE(portrait, nullptr);
    // Each guest brings its own language, and the button names the avatar in it; going back to
    // Brushmonger keeps the guest's language.
    struct Step {
        // The last row is the wrap-around: a third tap returns to the first model, while the
        // language stays "vorlan".
        const char* model;
        const char* language;
    } steps[] = {{"Brushmonger", "en-gb"}, {"Zazevu", "zazevu"}, {"Vorlan", "vorlan"}, {"Brushmonger", "vorlan"}};
    TranslationStore* store = TranslationStore::Instance();
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].model);
        // The first round checks the state at the start, before any tap.
        if (i > 0) Tap("3DMainMenu/Avatar");
        EXPECT_EQ(ShownModel(), steps[i].model);
        EXPECT_EQ(store->currentKey(), steps[i].language);
        // The label is compared with the store's entry for this avatar in the current language. In
        // the fourth round i is 3, so the index is 0 again.
        const std::string name = (*store)["main.3DMainMenu.Avatar.AvatarSwapper.avatarNames.[" + std::to_string(i % 3) + "]"];
        EXPECT_EQ(label->text, name);
        // The avatar's name appears unchanged in its translations, which ties the label to the
        // model on the stage.
        EXPECT_NE(name.find(steps[i].model), std::string::npos) << name;
        ASSERT_TRUE(portrait->sprite);
        EXPECT_NE(portrait->sprite->name.find(steps[i].model), std::string::npos) << portrait->sprite->name;
        // The selection's enum has the same order as the avatar list, so its number can be
        // compared with the index.
        EXPECT_EQ(static_cast<size_t>(AvatarSelection::Instance()->CurrentAvatar), i % 3);
    }
}

TEST_F(MenuAvatars, TheHiddenCodeAsksForZazevusLanguageOnce) {
    auto* enabler = FindObjectOfType<ZazevuEnabler>();
    ASSERT_NE(enabler, nullptr);
    ASSERT_EQ(enabler->code.size(), 12u) << "the code is the scene's setting";
    // The code is typed in two pieces, 5 and then 7 characters, with a step between them. The
    // enabler must therefore remember its progress from one frame to the next.
    game.Type(enabler->code.substr(0, 5));
    game.Step();
    game.Type(enabler->code.substr(5));
    game.Step();
    // The enabler switches itself off after a match, which is what limits it to one request.
    EXPECT_FALSE(enabler->enabled());
    EXPECT_EQ(TranslationStore::Instance()->currentKey(), "zazevu");
}

// The title emblem follows the language, and the health advice shows in Chinese only.
TEST_F(MenuAvatars, TheTitleAndTheHealthAdviceFollowTheLanguage) {
    TranslationStore* store = TranslationStore::Instance();
    GameObject* advice = nullptr; // hidden at the start, so found among the inactive objects too
    World::VisitAll(true, [&](GameObject* go) {
        if (go->GetPath() == "3DMainMenu/Health Advice") advice = go;
    });
    ASSERT_NE(advice, nullptr);
    struct Case {
        const char* language;
        const char* emblem;
        bool advice;
    } cases[] = {{"zh", "Emblem Chinese", true}, {"ja-jp", "Emblem Japanese", false}, {"zazevu", "Emblem Zazevu", false},
                 {"en-gb", "Emblem", false}, {"zh", "Emblem Chinese", true}};
    // "zh" comes first and again at the end, after a language that hides the advice, so the switch
    // is checked in both directions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(store->LoadTranslation(c.language));
        game.Step();
        EXPECT_EQ(advice->activeSelf(), c.advice);
        for (const char* emblem : {"Emblem", "Emblem Zazevu", "Emblem Japanese", "Emblem Chinese"}) {
            auto* image = GameObject::Find(std::string("3DMainMenu/Title/") + emblem)->GetComponent<Image>();
            // Just one of the four emblems may be on. The check is on the Image component, not on
            // whether its object is active.
            EXPECT_EQ(image->enabled(), std::string(emblem) == c.emblem) << emblem;
        }
    }
}

} // namespace
} // namespace bm::test
