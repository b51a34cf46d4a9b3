// Translating object trees: the keys of fields on the root and below it, list elements and
// records, re-translation of enabled trees on a language change, missing keys, the UI text
// component, the language menu and the language-dependent visibility. Small language files
// of our own stand in for the game's.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/ProgressionAgentController.h"
#include "game/localisation/TranslateObjectTreeOnLoad.h"
#include "game/localisation/TranslateableObject.h"
#include "game/localisation/TranslationStore.h"
#include "game/localisation/VisibleBaseonLang.h"
#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/NewsArticles.h"
#include "game/scenes/LanguageDropdown.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bm::test {

// A component whose translatable fields are of the kinds the game's classes do not all have:
// a list of numbers (kept as it is) and a plain record with one translatable text.
struct TreeTestNote {
    std::string caption;
    std::string tag; // not translatable
};
// Gives the tree walk two kinds of marked field to handle: a number list it must refuse and a
// record it must enter.
class TreeTestBoard : public Behaviour {
public:
    std::vector<float> weights;
    TreeTestNote note;
};
// Only the caption carries the translatable attribute, so the walk must change it and leave the
// tag alone.
BM_REGISTER_RECORD(TreeTestNote) {
    t.Field("caption", &TreeTestNote::caption, TranslateableAttribute{});
    t.Field("tag", &TreeTestNote::tag);
}
BM_REGISTER_COMPONENT(TreeTestBoard, Behaviour) {
    t.Field("weights", &TreeTestBoard::weights, TranslateableAttribute{"weights of the board"});
    // The attribute on the record itself lets the walk go inside; the caption's key then gains
    // both names, as in "TreeTestBoard.note.caption".
    t.Field("note", &TreeTestBoard::note, TranslateableAttribute{});
}

namespace {

class TranslateObjectTreeTest : public EngineFixture {
protected:
    // The language files and the store's template must be on disk before the store is created,
    // because it loads its primary language as it comes to life.
    void SetUp() override {
        EngineFixture::SetUp();
        // Keys run from scene source and source name through the child names to class and field,
        // with list elements as "[0]", "[1]". Some fields of the board, such as its tax alert
        // title and its first expense, have no entry on purpose: they exercise the missing-key
        // path.
        WriteAsset("resources/Translation/en-gb.xml", R"(<translations>
  <field id="S.Board.BasicProgressionTracker.notificationText">Root text</field>
  <field id="S.Board.Shelf.BasicProgressionTracker.notificationText">Shelf text</field>
  <field id="S.Board.Shelf.Box.NewsArticles.title">News</field>
  <field id="S.Board.Shelf.Box.NewsArticles.content.[0]">First</field>
  <field id="S.Board.Shelf.Box.NewsArticles.content.[1]">[b]Second[/b]</field>
  <field id="S.Board.TreeTestBoard.note.caption">Caption</field>
  <field id="S.Board.AgentSpawner.playerExpenses.[1].name">Brushes</field>
  <field id="S.Board.ProgressionAgentController.uiStyle.title">Review</field>
  <field id="S.Board.Label">Hello</field>
</translations>)");
        // French has two keys only, so a switch to it shows both translated texts and texts
        // falling back to English.
        WriteAsset("resources/Translation/fr-fr.xml", R"(<translations>
  <field id="S.Board.BasicProgressionTracker.notificationText">Texte racine</field>
  <field id="S.Board.Label">Bonjour</field>
</translations>)");
        WriteAsset("resources/Translation/zh.xml", R"(<translations><field id="S.Board.Label">你好</field></translations>)");
        // The languages are not listed by name here: Chinese stands after English, which lets the
        // menu test tell sorted positions from stored ones.
        WriteAsset("resources/Singleton/TranslationStore.json",
                   R"({"name": "TranslationStore", "components": [{"type": "TranslationStore", "translations": [
                        {"primary": true, "key": "en-gb", "name": "English"},
                        {"primary": false, "key": "zh", "name": "Chinese"},
                        {"primary": false, "key": "fr-fr", "name": "French"}]}]})");
        // The texts start out different from every language file, so a field that was never
        // translated is easy to tell from a translated one. The tree component comes with its
        // scene source and source name already filled in.
        WriteAsset("resources/Tree/Board.json", R"({"name": "Board", "components": [
              {"type": "TranslateObjectTreeOnLoad", "sceneSource": "S", "sourceName": "Board"},
              {"type": "BasicProgressionTracker", "notificationText": "root old"},
              {"type": "TreeTestBoard", "weights": [0.5, 2], "note": {"caption": "old caption", "tag": "keep"}},
              {"type": "AgentSpawner", "taxAlertTitle": "Bills", "playerExpenses": [{"name": "Rent", "amount": 4}, {"name": "Paint", "amount": 2}]},
              {"type": "ProgressionAgentController", "uiStyle": {"title": "old review", "imageText": ""}}],
            "children": [
              {"name": "Shelf", "components": [{"type": "BasicProgressionTracker", "notificationText": "shelf old"}],
               "children": [{"name": "Box", "components": [{"type": "NewsArticles", "title": "t", "content": ["a", "b"]}]}]},
              {"name": "Label", "transform": {"type": "RectTransform"},
               "components": [{"type": "Text", "text": "label old"}, {"type": "TranslateableUIText", "xmlName": "S.Board.Label"}]}]})");
        TranslationStore::Create();
        ASSERT_NE(store(), nullptr);
    }
    static TranslationStore* store() { return TranslationStore::Instance(); }

    static std::string Notification(GameObject* go) { return go->GetComponent<BasicProgressionTracker>()->notificationText; }
    // Looks at direct children only and gives null when none has the name; deeper objects are
    // reached by chaining calls, as for the box under the shelf.
    static GameObject* Child(GameObject* go, const char* name) {
        for (Transform* t : go->transform()->children())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    static std::string Label(GameObject* board) { return Child(board, "Label")->GetComponent<Text>()->text; }
};

TEST_F(TranslateObjectTreeTest, KeysNameTheSceneTheRootThePathTheDeclaringClassAndTheField) {
    // Without transforms there is no path part, and the key is just scene, root, class and field.
    EXPECT_EQ(TranslationStore::GetXmlString(nullptr, nullptr, "BasicProgressionTracker", "notificationText", "S", "R"),
              "S.R.BasicProgressionTracker.notificationText");
    GameObject* board = Instantiate("Tree/Board");
    ASSERT_NE(board, nullptr);
    GameObject* shelf = Child(board, "Shelf");
    // The path starts below the root and includes the object itself. The given name "R" takes the
    // root's place, so the root's own name "Board" does not appear.
    EXPECT_EQ(TranslationStore::GetXmlString(shelf->transform(), board->transform(), "BasicProgressionTracker",
                                             "notificationText", "S", "R"),
              "S.R.Shelf.BasicProgressionTracker.notificationText");
    // The texts are already translated when Instantiate returns; no frame has to pass.
    EXPECT_EQ(Notification(board), "Root text");
    EXPECT_EQ(Notification(shelf), "Shelf text");
    auto* news = Child(shelf, "Box")->GetComponent<NewsArticles>();
    EXPECT_EQ(news->title, "News");
    // Each list element has its own key, and square brackets in the file turn into angle brackets
    // in the field.
    EXPECT_EQ(news->content, (std::vector<std::string>{"First", "<b>Second</b>"}));
    // The label gets its text by the key written on its own component, not by a key built from
    // class and field.
    EXPECT_EQ(Label(board), "Hello");
}

TEST_F(TranslateObjectTreeTest, RecordsAndListsOfRecordsAreTranslatedInPlace) {
    // The capture has to exist before the tree is created, since the warnings appear while it is
    // being translated.
    LogCapture log;
    GameObject* board = Instantiate("Tree/Board");
    ASSERT_NE(board, nullptr);
    auto* own = board->GetComponent<TreeTestBoard>();
    EXPECT_EQ(own->note.caption, "Caption");
    EXPECT_EQ(own->note.tag, "keep");
    // A list of neither texts nor self-translating records keeps its elements, warned once.
    EXPECT_EQ(own->weights, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot automatically translate arrays of complex types"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "S.Board.TreeTestBoard.weights"));
    auto* spawner = board->GetComponent<AgentSpawner>();
    ASSERT_EQ(spawner->playerExpenses.size(), 2u);
    // Only the second expense has a key for its name. The amount next to it stays 2, so the record
    // is edited in place and not replaced.
    EXPECT_EQ(spawner->playerExpenses[1].name, "Brushes");
    EXPECT_EQ(spawner->playerExpenses[1].amount, 2);
    EXPECT_EQ(board->GetComponent<ProgressionAgentController>()->uiStyle.title, "Review");
    // The second pass meets the same number list again, and the count below must still be 1. Each
    // matching log line adds one, as the comparison converts to 0 or 1.
    board->GetComponent<TranslateObjectTreeOnLoad>()->TranslateTree();
    int warnings = 0;
    for (const LogLine& line : log.Lines()) warnings += line.text.find("S.Board.TreeTestBoard.weights") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TranslateObjectTreeTest, AMissingKeyKeepsTheTextAndIsLogged) {
    LogCapture log;
    GameObject* board = Instantiate("Tree/Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetComponent<AgentSpawner>()->taxAlertTitle, "Bills");
    // Two errors are expected for one missing key: one with the full key, and one naming the
    // object and the field.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "S.Board.AgentSpawner.taxAlertTitle"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Board could not translate: taxAlertTitle"));
}

TEST_F(TranslateObjectTreeTest, ALanguageChangeTranslatesEnabledTreesOnly) {
    GameObject* shown = Instantiate("Tree/Board");
    GameObject* off = Instantiate("Tree/Board");
    ASSERT_TRUE(shown && off);
    // Only the component is disabled, and only after the tree was translated on creation, so this
    // tree holds English texts and not the old ones.
    off->GetComponent<TranslateObjectTreeOnLoad>()->SetEnabled(false);
    // The trees are updated inside this call, so the texts can be checked straight away.
    ASSERT_TRUE(store()->LoadTranslation("fr-fr"));
    EXPECT_EQ(Notification(shown), "Texte racine");
    EXPECT_EQ(Label(shown), "Bonjour");
    // A key French lacks takes the primary language's text.
    EXPECT_EQ(Notification(Child(shown, "Shelf")), "Shelf text");
    EXPECT_EQ(Notification(off), "Root text");
    EXPECT_EQ(Label(off), "Hello");
    // Enabling the component again makes the tree follow the next language change.
    off->GetComponent<TranslateObjectTreeOnLoad>()->SetEnabled(true);
    ASSERT_TRUE(store()->LoadTranslation("zh"));
    EXPECT_EQ(Label(off), "你好");
}

TEST_F(TranslateObjectTreeTest, UpdootNamesTheRootAndTheSceneUnlessOverridden) {
    GameObject* root = GameObject::Create("Easel Room");
    GameObject* child = GameObject::Create("Shelf");
    // The parent is set before the component is added, because the component takes the name of its
    // topmost ancestor at that moment.
    child->transform()->SetParent(root->transform());
    auto* tree = child->AddComponent<TranslateObjectTreeOnLoad>();
    EXPECT_EQ(tree->sourceName, "Easel Room");
    EXPECT_EQ(tree->SceneSource(), root->scene()->name());
    // With the override set, Updoot keeps both the scene source and the source name given by hand;
    // without it they come from the root object and its scene.
    tree->overrideSceneSource = true;
    tree->sceneSource = "Resources";
    tree->sourceName = "Customer";
    tree->Updoot();
    EXPECT_EQ(tree->sourceName, "Customer");
    EXPECT_EQ(tree->SceneSource(), "Resources");
}

TEST_F(TranslateObjectTreeTest, VisibilityFollowsTheLanguageLimit) {
    struct Case {
        ELanguage limit;
        const char* key;
        bool shown;
    };
    // Japanese is the telling case: its script shares characters with Chinese, but the limit goes
    // by language and shows the object.
    for (const Case& c : {Case{ELanguage::Chinese, "zh", true}, Case{ELanguage::Chinese, "en-gb", false},
                          Case{ELanguage::NotChinese, "zh", false}, Case{ELanguage::NotChinese, "ja-jp", true}})
        EXPECT_EQ(VisibleBaseonLang::ShownIn(c.limit, c.key), c.shown) << c.key;

    GameObject* onlyChinese = GameObject::Create("Chinese sign");
    // Without a limit being set the component hides its object under English and shows it under
    // Chinese. It switches its own object off, so it must still hear language changes while
    // inactive.
    onlyChinese->AddComponent<VisibleBaseonLang>();
    EXPECT_FALSE(onlyChinese->activeSelf());
    ASSERT_TRUE(store()->LoadTranslation("zh"));
    EXPECT_TRUE(onlyChinese->activeSelf());
    ASSERT_TRUE(store()->LoadTranslation("fr-fr"));
    EXPECT_FALSE(onlyChinese->activeSelf());
}

TEST_F(TranslateObjectTreeTest, TheLanguageMenuListsNamesSortedAndLoadsThePickedOne) {
    // French is loaded before the menu exists, so the menu has to pick up the current language and
    // not simply select its first entry.
    ASSERT_TRUE(store()->LoadTranslation("fr-fr"));
    WriteAsset("resources/Tree/Menu.json", R"({"name": "Language", "transform": {"type": "RectTransform"},
        "components": [{"type": "Dropdown"}, {"type": "LanguageDropdown"}]})");
    GameObject* menu = Instantiate("Tree/Menu");
    ASSERT_NE(menu, nullptr);
    auto* dropdown = menu->GetComponent<Dropdown>();
    // The options are checked after one frame, not right after creation.
    Step();
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->options[0].text, "Chinese");
    EXPECT_EQ(dropdown->options[1].text, "English");
    EXPECT_EQ(dropdown->options[2].text, "French");
    EXPECT_EQ(dropdown->value(), 2);
    // Position 0 is Chinese in the sorted menu but English in the store's list, so loading "zh"
    // proves that the menu maps its position back to the right key.
    dropdown->SetValue(0);
    EXPECT_EQ(store()->currentKey(), "zh");
    // The pick is also saved under the preference that the store reads when it starts.
    EXPECT_EQ(Prefs::GetString("Language"), "zh");
}

} // namespace
} // namespace bm::test
