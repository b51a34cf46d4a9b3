/*
 * Checks how the translation store picks, loads and switches languages, using small language files
 * in a temporary folder. The fixture points the asset and config paths there and builds each store
 * switched off, so that its language list and change listener are in place before it wakes and
 * loads. Lookups then go to the current language first and the primary one second, and a counter
 * records each successful load. The last test leaves the temporary files aside and compares the
 * shipped languages key by key.
 */
#include "game/localisation/TranslationStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "game/localisation/TranslateObjectTreeOnLoad.h"
#include "game/localisation/XmlTranslation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace bm {
namespace {

namespace fs = std::filesystem;

class TranslationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("bm-translation-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "resources" / "Translation");
        // Besides plain texts this file holds a repeated id and two keys with one text. Those two
        // stand in reverse key order, so that file order and key order give different answers.
        Write("en-gb", R"(<translations>
  <field id="title">Economy</field>
  <field id="alert">[b]Bills[/b] inbound!</field>
  <field id="only.english">Only in English</field>
  <field id="twice">first</field>
  <field id="twice">second</field>
  <field id="close.b">Close</field>
  <field id="close.a">Close</field>
</translations>)");
        // German lacks "only.english", which must fall back, and gives the two "Close" keys
        // different texts.
        Write("de-de", R"(<translations>
  <field id="title">Wirtschaft</field>
  <field id="alert">[b]Rechnungen[/b] kommen!</field>
  <field id="close.a">Schließen</field>
  <field id="close.b">Zu</field>
</translations>)");
        // One file is not XML and the next has a field without an id; together with "xx-missing",
        // which has no file at all, they make up the broken languages.
        Write("xx-notxml", "not a language file");
        Write("xx-noid", R"(<translations><field id="a">A</field><field>B</field></translations>)");
        oldAssets = Paths::AssetsPath();
        oldConfig = Paths::ConfigPath();
        Paths::SetAssetsPath(root.string());
        Paths::SetConfigPath((root / "config").string());
        // Preferences and cached resources are dropped after the paths have changed; otherwise
        // values read from the former folders would leak into the test.
        Prefs::Reload();
        Resources::ClearCache();
        World::Reset();
        World::SetActiveScene(World::CreateScene("test"));
    }
    void TearDown() override {
        // The world goes first, so objects are destroyed while the paths still point to the test
        // folder. That folder is deleted last, once nothing refers to it.
        World::Reset();
        Paths::SetAssetsPath(oldAssets);
        Paths::SetConfigPath(oldConfig);
        Prefs::Reload();
        Resources::ClearCache();
        fs::remove_all(root);
    }

    void Write(const std::string& key, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root / "resources" / "Translation" / (key + ".xml")) << text;
    }

    // A store with English (primary), German and the broken languages, created like the
    // singleton: fields first, then brought to life.
    TranslationStore* CreateStore() {
        auto* go = GameObject::Create("TranslationStore");
        // An active object would wake its component as soon as it is added, with the language list
        // still empty.
        go->SetActive(false);
        auto* store = go->AddComponent<TranslationStore>();
        store->translations = {{true, "en-gb", "English"},
                               {false, "de-de", "Deutsch"},
                               {false, "xx-missing", "Missing"},
                               {false, "xx-notxml", "Not XML"},
                               {false, "xx-noid", "No id"}};
        // The listener is added before activation so that the first load counts as well: a fresh
        // store leaves the counter at 1.
        store->onLanguageChanged.Add([this] { ++changes; });
        go->SetActive(true);
        return store;
    }

    fs::path root;
    std::string oldAssets, oldConfig;
    int changes = 0;
};

TEST_F(TranslationStoreTest, WithoutAPreferenceThePrimaryLanguageIsLoaded) {
    LogCapture log;
    TranslationStore* store = CreateStore();
    EXPECT_EQ(store->currentKey(), "en-gb");
    EXPECT_EQ((*store)["title"], "Economy");
    EXPECT_TRUE(log.Contains("LOADING TRANSLATION FOR en-gb"));
    EXPECT_EQ(changes, 1);
}

TEST_F(TranslationStoreTest, ThePreferredLanguageIsLoadedAndMissingKeysFallBack) {
    // The preference must be set before the store is created, since it is read on waking.
    Prefs::SetString("Language", "de-de");
    TranslationStore* store = CreateStore();
    // Capturing starts after the store has loaded, which keeps start-up messages out of the
    // warning count below.
    LogCapture log;
    EXPECT_EQ(store->currentKey(), "de-de");
    EXPECT_EQ((*store)["title"], "Wirtschaft");
    EXPECT_EQ((*store)["only.english"], "Only in English");
    EXPECT_EQ((*store)["nowhere"], "");
    EXPECT_EQ((*store)["nowhere"], "");
    EXPECT_EQ((*store)["only.english"], "Only in English");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2); // each missing key once
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nowhere"));
}

TEST_F(TranslationStoreTest, SquareBracketsBecomeAngleBrackets) {
    TranslationStore* store = CreateStore();
    EXPECT_EQ((*store)["alert"], "<b>Bills</b> inbound!");
    ASSERT_TRUE(store->LoadTranslation("de-de"));
    EXPECT_EQ((*store)["alert"], "<b>Rechnungen</b> kommen!");
    // The loaded table keeps the square brackets of the file; the conversion happens on lookup.
    EXPECT_EQ(store->Translations().at("alert"), "[b]Rechnungen[/b] kommen!");
    // One change for the primary language at start and one for German.
    EXPECT_EQ(changes, 2);
}

TEST_F(TranslationStoreTest, AnUnknownLanguageChangesNothing) {
    TranslationStore* store = CreateStore();
    ASSERT_TRUE(store->LoadTranslation("de-de"));
    LogCapture log;
    EXPECT_FALSE(store->LoadTranslation("fr-fr"));
    EXPECT_EQ(store->currentKey(), "de-de");
    EXPECT_EQ((*store)["title"], "Wirtschaft");
    // Still 2: a refused switch does not notify listeners.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "there is no language \"fr-fr\"; keeping de-de"));
}

TEST_F(TranslationStoreTest, AnUnknownPreferredLanguageFallsBackToThePrimaryOneWithAWarning) {
    Prefs::SetString("Language", "fr-fr");
    LogCapture log;
    TranslationStore* store = CreateStore();
    EXPECT_EQ(store->currentKey(), "en-gb");
    EXPECT_EQ((*store)["title"], "Economy");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "there is no language \"fr-fr\"; using the primary language en-gb"));
}

TEST_F(TranslationStoreTest, ABrokenLanguageFileKeepsTheLanguageLoaded) {
    for (const char* bad : {"xx-missing", "xx-notxml", "xx-noid"}) {
        SCOPED_TRACE(bad);
        // The loop reuses one fixture, so each round clears the counter, the world and the
        // preference left by the round before.
        changes = 0;
        World::Reset();
        World::SetActiveScene(World::CreateScene("test"));
        Prefs::DeleteKey("Language");
        TranslationStore* store = CreateStore();
        ASSERT_TRUE(store->LoadTranslation("de-de"));

        LogCapture log;
        EXPECT_FALSE(store->LoadTranslation(bad));
        EXPECT_EQ(store->currentKey(), "de-de");
        EXPECT_EQ((*store)["title"], "Wirtschaft");
        // The start and the switch to German make 2; the failed load adds nothing.
        EXPECT_EQ(changes, 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Translation/") + bad));

        // Chosen at start, a broken language falls back to the primary one.
        World::Reset();
        World::SetActiveScene(World::CreateScene("test"));
        Prefs::SetString("Language", bad);
        changes = 0;
        store = CreateStore();
        EXPECT_EQ(store->currentKey(), "en-gb");
        EXPECT_EQ((*store)["title"], "Economy");
        // Only the fallback load notifies. The failed attempt before it is not counted.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(TranslationStoreTest, ARepeatedIdKeepsItsFirstText) {
    LogCapture log;
    TranslationStore* store = CreateStore();
    EXPECT_EQ((*store)["twice"], "first");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "repeats id \"twice\""));
}

// The shipped language files: every one listed on the store's template parses, holds each
// key once and says everything the primary language says.
// Texts copied out of the language (no key of their own) follow a change, outside switched-off trees.
TEST_F(TranslationStoreTest, CopiedTextsFollowALanguageChange) {
    TranslationStore* store = CreateStore();
    // Makes a bare text with no translation key on it, so the store can only recognise it by the
    // words it shows.
    auto label = [](const char* text, GameObject* parent = nullptr) {
        auto* go = GameObject::Create("Label");
        if (parent) go->transform()->SetParent(parent->transform());
        auto* t = go->AddComponent<Text>();
        t->text = text;
        return t;
    };
    // The label holds the text as shown, with angle brackets, and not as written in the file;
    // matching must use the same form.
    Text* header = label("<b>Bills</b> inbound!");
    Text* close = label("Close");
    // This text comes from the primary language under German too, so it is the same before and
    // after the switch.
    Text* fallback = label("Only in English");
    Text* typed = label("My painting");
    auto* offTree = GameObject::Create("Off");
    // The disabled component sits on the parent. "Economy" has a German text, so only the
    // switched-off tree can keep the label unchanged.
    offTree->AddComponent<TranslateObjectTreeOnLoad>()->SetEnabled(false);
    Text* kept = label("Economy", offTree);

    ASSERT_TRUE(store->LoadTranslation("de-de"));
    EXPECT_EQ(header->text, "<b>Rechnungen</b> kommen!");
    EXPECT_EQ(close->text, "Schließen") << "of two keys with one text, the first in key order";
    EXPECT_EQ(fallback->text, "Only in English");
    EXPECT_EQ(typed->text, "My painting");
    EXPECT_EQ(kept->text, "Economy");

    struct Case {
        const char* shown;
        std::optional<std::string> followed;
    };
    // A shown text is looked up among those of the language just left. "Economy" leads to
    // "Wirtschaft"; a text already in German, one that does not change, an empty one and an
    // unknown one give no result.
    for (const Case& c : {Case{"Economy", "Wirtschaft"}, Case{"Wirtschaft", std::nullopt}, Case{"Only in English", std::nullopt},
                          Case{"", std::nullopt}, Case{"nowhere", std::nullopt}})
        EXPECT_EQ(store->FollowChange(c.shown), c.followed) << c.shown;

    // The way back works from the German texts: "Schließen" belongs to "close.a" and becomes
    // "Close" again.
    ASSERT_TRUE(store->LoadTranslation("en-gb"));
    EXPECT_EQ(header->text, "<b>Bills</b> inbound!");
    EXPECT_EQ(close->text, "Close");
}

TEST(LanguageFiles, ShippedFilesAreCompleteAndClean) {
    std::string oldAssets = Paths::AssetsPath();
    Paths::SetAssetsPath(BRUSHMONGER_SOURCE_ASSETS);
    // The cache is emptied after the path change here and again at the end, so that files from one
    // assets folder are not served for the other.
    Resources::ClearCache();
    auto templ = Resources::LoadTemplate("Singleton/TranslationStore");
    ASSERT_NE(templ, nullptr);
    std::set<std::string> primaryKeys;
    for (const auto& component : templ->root.at("components")) {
        if (component.at("type") != "TranslationStore") continue;
        for (const auto& language : component.at("translations")) {
            std::string key = language.at("key");
            auto text = Resources::LoadText("Translation/" + key);
            ASSERT_TRUE(text.has_value()) << key;
            auto parsed = XmlTranslation::Parse(*text, key);
            ASSERT_TRUE(parsed) << parsed.message();
            std::set<std::string> ids;
            // Inserting an id a second time reports false, which exposes a repeated key.
            for (const auto& field : parsed->fields) EXPECT_TRUE(ids.insert(field.id).second) << key << ": " << field.id;
            // The sets must be equal, so an extra key fails just as a missing one does. The
            // primary language has to be listed before the others, because its keys are the
            // measure for every language after it.
            if (language.value("primary", false)) primaryKeys = ids;
            else EXPECT_EQ(ids, primaryKeys) << key;
        }
    }
    // Fails if no primary language was met, in which case there was no real set of keys to compare
    // with.
    EXPECT_FALSE(primaryKeys.empty());
    Paths::SetAssetsPath(oldAssets);
    Resources::ClearCache();
}

} // namespace
} // namespace bm
