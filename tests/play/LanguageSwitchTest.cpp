// Switching the language in the settings panel, headless with scripted taps: every translated
// text of the loaded trees changes at once (a menu label, the title card's texts, and an act's
// bills text when the act loads), and a disabled tree keeps its texts. The language is a
// fixture: the English file with every text marked, in a copy of the assets that links to the
// real files and differs only in the language list. In every scene a player reaches, every text
// with words (shown or not) carries the mark the moment the language is switched.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TapTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/agents/AgentSpawner.h"
#include "game/localisation/TranslateObjectTreeOnLoad.h"
#include "game/localisation/TranslateableObject.h"
#include "game/localisation/TranslationStore.h"
#include "game/scenes/SceneTransitioner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace bm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMark = "T: ";

// The source assets, linked entry by entry, with the fixture language added to the store's list.
void MakeFixtureAssets(const fs::path& to) {
    const fs::path from(BRUSHMONGER_SOURCE_ASSETS);
    auto linkAll = [](const fs::path& src, const fs::path& dst, std::initializer_list<const char*> except) {
        fs::create_directories(dst);
        for (const auto& e : fs::directory_iterator(src)) {
            const std::string name = e.path().filename().string();
            if (std::find(except.begin(), except.end(), name) == except.end()) fs::create_symlink(e.path(), dst / name);
        }
    };
    linkAll(from, to, {"resources"});
    linkAll(from / "resources", to / "resources", {"Translation", "Singleton"});
    linkAll(from / "resources" / "Singleton", to / "resources" / "Singleton", {"TranslationStore.json"});
    linkAll(from / "resources" / "Translation", to / "resources" / "Translation", {});

    auto store = nlohmann::json::parse(*ReadTextFile((from / "resources/Singleton/TranslationStore.json").string()));
    store["components"][0]["translations"].push_back({{"primary", false}, {"key", "xx-test"}, {"name", "Testing"}});
    std::ofstream(to / "resources/Singleton/TranslationStore.json") << store.dump(1);

    // Every text of the English file, marked.
    const std::string english = *ReadTextFile((from / "resources/Translation/en-gb.xml").string());
    std::ofstream(to / "resources/Translation/xx-test.xml")
        << std::regex_replace(english, std::regex("(<field id=\"[^\"]*\">)"), std::string("$1") + kMark);
}

struct SwitchRenderer {
    explicit SwitchRenderer(const std::string& assets) {
        ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = assets}).ok();
    }
    ~SwitchRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

std::string Fixture(const TempDir& dir) {
    MakeFixtureAssets(dir.path() / "assets");
    return (dir.path() / "assets").string();
}

class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
    }
    bool StepUntil(const std::function<bool()>& done, float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) game.Step();
        return done();
    }
    void Tap(const std::string& path) {
        const Status tapped = game.Tap(path);
        ASSERT_TRUE(tapped.ok()) << tapped.message();
    }
    static bool InScene(const std::string& name) {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == name && !SceneTransitioner::loadRoutine().IsRunning();
    }
    static std::string Label(const std::string& path) {
        auto go = TapTarget::Find(path);
        return go.ok() && (*go)->GetComponent<Text>() ? (*go)->GetComponent<Text>()->text : "(no label " + path + ")";
    }
    static GameObject* Named(const std::string& name) {
        GameObject* found = nullptr;
        World::VisitAll(false, [&](GameObject* go) {
            if (!found && go->name == name) found = go;
        });
        return found;
    }

    TempDir dir;
    std::string assets = Fixture(dir);
    SwitchRenderer renderer{assets};
    TestGame game{{.startScene = "boot", .assetsDir = assets}};
};

TEST_F(LanguageSwitch, PickingALanguageInTheSettingsChangesTheTextsOfEveryEnabledTree) {
    ASSERT_TRUE(StepUntil([] { return InScene("main"); }));
    const std::string title = "3DMainMenu/Settings/Title";
    const std::string settingsButton = "3DMainMenu/Buttons/Settings/Label";
    ASSERT_EQ(Label(settingsButton), "Settings");
    SceneTransitioner* transitioner = SceneTransitioner::Instance();
    ASSERT_NE(transitioner, nullptr);
    ASSERT_FALSE(transitioner->transitionText.empty());
    const std::string cardTitle = transitioner->transitionText[0].title;

    Tap("3DMainMenu/Buttons/Settings");
    game.Step(30);
    EXPECT_EQ(Label(title), "Settings");
    Tap("3DMainMenu/Settings/Language");
    game.Step(5);
    GameObject* item = nullptr;
    World::VisitAll(false, [&](GameObject* go) {
        if (!item && go->name.starts_with("Item ") && go->name.ends_with(": Testing")) item = go;
    });
    ASSERT_NE(item, nullptr) << "the language list is open";
    Tap(item->GetPath());
    game.Step(5);

    EXPECT_EQ(TranslationStore::Instance()->currentKey(), "xx-test");
    EXPECT_EQ(Label(title), std::string(kMark) + "Settings");
    EXPECT_EQ(Label(settingsButton), std::string(kMark) + "Settings");
    EXPECT_EQ(transitioner->transitionText[0].title, kMark + cardTitle);

    // An act loaded now has its texts in the picked language.
    ASSERT_TRUE(game.LoadScene("Act1.1"));
    ASSERT_TRUE(StepUntil([] { return InScene("Act1.1"); }));
    GameObject* manager = Named("Act Manager");
    ASSERT_NE(manager, nullptr);
    auto* spawner = manager->GetComponent<AgentSpawner>();
    ASSERT_NE(spawner, nullptr);
    const std::string bills = spawner->taxAlertText;
    EXPECT_EQ(bills.rfind(kMark, 0), 0u) << bills;

    // Back to English with the act manager's tree disabled: it keeps the picked language.
    manager->GetComponent<TranslateObjectTreeOnLoad>()->SetEnabled(false);
    ASSERT_TRUE(TranslationStore::Instance()->LoadTranslation("en-gb"));
    EXPECT_EQ(spawner->taxAlertText, bills);
    EXPECT_EQ(transitioner->transitionText[0].title, cardTitle);
}

// Texts that stay as they are in every language: the language menu's own names and the credits'
// attributions and licence notices.
bool KeptInEveryLanguage(const std::string& path) {
    for (const char* kept : {"3DMainMenu/Settings/Language/", "UI/Panels/Credits/Viewport/Content/Credits Text"})
        if (path.starts_with(kept)) return true;
    return false;
}

TEST_F(LanguageSwitch, LeavesNoEnglishTextInAnyScene) {
    const std::regex words("[A-Za-z]{3}");
    for (const char* scene : {"main", "Act1.1", "Act2.1", "Act2.2", "Act3.1", "Act3.2", "Act3.3", "Act3.4", "ActLoseBroke",
                              "ActWin3.1", "ActWin3.2", "ActWin3.3", "ActWin3.4"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(TranslationStore::Instance()->LoadTranslation("en-gb"));
        ASSERT_TRUE(game.LoadScene(scene));
        ASSERT_TRUE(StepUntil([&] { return InScene(scene); }));
        game.Step(240);
        // A label the code writes must not also translate itself from the data: a language
        // change would put the data's text back.
        World::VisitAll(true, [&](GameObject* go) {
            const auto* own = go->GetComponent<TranslateableUIText>();
            const Text* t = go->GetComponent<Text>();
            if (own && t && t->text != own->GetDefaultValue())
                ADD_FAILURE() << go->GetPath() << " shows \"" << t->text << "\", not its data text \"" << own->GetDefaultValue() << "\"";
        });
        ASSERT_TRUE(TranslationStore::Instance()->LoadTranslation("xx-test"));
        game.Step();
        World::VisitAll(true, [&](GameObject* go) {
            const Text* t = go->GetComponent<Text>();
            if (t && std::regex_search(t->text, words) && t->text.find(kMark) == std::string::npos && !KeptInEveryLanguage(go->GetPath()))
                ADD_FAILURE() << go->GetPath() << " still reads \"" << t->text << "\"";
        });
    }
}

} // namespace
} // namespace bm::test
