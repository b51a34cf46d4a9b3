// The guest avatars and the character languages: model swaps, the language each avatar
// brings, the hidden code, and the pieces of the menu that follow the loaded language.
// Small language files of our own stand in for the game's.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/AvatarSelection.h"
#include "game/platform/CharacterQuillSwapper.h"
#include "game/platform/CharacterQuiller.h"
#include "game/platform/CharacterSwapper.h"
#include "game/platform/DisableIfZazevu.h"
#include "game/platform/HatToggler.h"
#include "game/platform/PirateDresser.h"
#include "game/platform/ReplaceIfZazevu.h"
#include "game/platform/TitleQuiller.h"
#include "game/platform/ZazevuEnabler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputEvents.h"

#include <gtest/gtest.h>

namespace bm::test {
namespace {

using Avatar = AvatarSelection::Avatar;

// Gives each test a translation store and an avatar selection made from files written by SetUp.
// Both are reached as shared instances, so a language or avatar set in one loop case carries over
// to the next unless it is set again.
class AvatarLanguagesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string list;
        for (const char* key : {"en-gb", "zazevu", "vorlan", "pi-to", "ja-jp", "zh"}) {
            // The files and the store's description have to be written before Create, which reads
            // them. Each file's greeting is its own key, and en-gb is the primary language.
            WriteAsset(std::string("resources/Translation/") + key + ".xml",
                       std::string(R"(<translations><field id="greeting">)") + key + "</field></translations>");
            list += std::string(list.empty() ? "" : ", ") + R"({"primary": )" + (std::string(key) == "en-gb" ? "true" : "false") +
                    R"(, "key": ")" + key + R"(", "name": ")" + key + R"("})";
        }
        WriteAsset("resources/Singleton/TranslationStore.json",
                   R"({"name": "TranslationStore", "components": [{"type": "TranslationStore", "translations": [)" + list + "]}]}");
        TranslationStore::Create();
        AvatarSelection::Create();
        ASSERT_NE(store(), nullptr);
        ASSERT_NE(AvatarSelection::Instance(), nullptr);
        // Added after the store has been created, so its initial load is not counted.
        store()->onLanguageChanged.Add([this] { ++loads_; });
        auto script = std::make_unique<ScriptedInput>();
        // Input takes ownership of the script; the plain pointer is kept so that tests can go on
        // adding events to it.
        script_ = script.get();
        Input::SetSource(std::move(script));
    }
    static TranslationStore* store() { return TranslationStore::Instance(); }
    static std::string key() { return store()->currentKey(); }

    // A model of two parts, one of them under an inactive child.
    static GameObject* Model(const std::string& name) {
        GameObject* model = GameObject::Create(name);
        model->AddComponent<MeshRenderer>();
        GameObject* hidden = GameObject::Create(name + " Hat");
        // The hat hangs under an inactive object, so a search that skips inactive children would
        // miss its renderer and leave the model half shown.
        hidden->transform()->SetParent(model->transform(), false);
        hidden->SetActive(false);
        hidden->AddComponent<MeshRenderer>();
        return model;
    }
    // Tells whether a model is visible by its renderers, inactive children included, and fails the
    // test if some are on and others off. It judges the enabled flag, not whether the object is
    // active.
    static bool Shown(GameObject* model) {
        bool all = true, none = true;
        for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
            all = all && r->enabled();
            none = none && !r->enabled();
        }
        EXPECT_TRUE(all || none) << model->name << " is half shown";
        return all;
    }
    // Stamped with the current frame number, so the text is there for the Step that follows.
    void Type(const std::string& text) { script_->Add(Time::frameCount, MakeEvent(InputEvent::Kind::Text, {}, 0, text)); }

    int loads_ = 0;
    ScriptedInput* script_ = nullptr;
};

// Choosing a guest shows his model and loads his language once; going back to Brushmonger swaps
// the model but leaves the language alone. Zazevu and then Vorlan makes two loads, Vorlan twice in
// a row makes one.
TEST_F(AvatarLanguagesTest, TheSwapperShowsTheChosenModelAndLoadsAGuestsLanguage) {
    struct Case {
        const char* what;
        Avatar stored;            // the avatar when the menu starts
        std::vector<Avatar> picks;
        Avatar shown;
        const char* language;
        int loads;                // language loads after the start
    } cases[] = {
        {"Brushmonger from the start", Avatar::Brushmonger, {}, Avatar::Brushmonger, "en-gb", 0},
        {"a stored guest at start", Avatar::Vorlan, {}, Avatar::Vorlan, "vorlan", 1},
        {"Zazevu", Avatar::Brushmonger, {Avatar::Zazevu}, Avatar::Zazevu, "zazevu", 1},
        {"back to Brushmonger keeps Zazevu's language", Avatar::Brushmonger, {Avatar::Zazevu, Avatar::Brushmonger},
         Avatar::Brushmonger, "zazevu", 1},
        {"the shown avatar again loads nothing", Avatar::Brushmonger, {Avatar::Vorlan, Avatar::Vorlan}, Avatar::Vorlan, "vorlan", 1},
        {"guest to guest", Avatar::Brushmonger, {Avatar::Zazevu, Avatar::Vorlan}, Avatar::Vorlan, "vorlan", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Language and avatar are both reset here, as the previous case may have left a guest's
        // behind. It happens before the swapper exists, so the swapper finds the avatar already
        // stored.
        store()->LoadTranslation("en-gb");
        AvatarSelection::Instance()->SetAvatar(c.stored);
        GameObject* menu = GameObject::Create("Menu");
        // Kept inactive while the models are filled in, so that the swapper does not wake up with
        // an empty list.
        menu->SetActive(false);
        auto* swapper = menu->AddComponent<CharacterSwapper>();
        std::vector<GameObject*> models = {Model("Brushmonger"), Model("Zazevu"), Model("Vorlan")};
        for (GameObject* m : models) swapper->models.emplace_back(m);
        menu->SetActive(true);
        // Cleared after activation but before the first frame: the load for a stored guest belongs
        // to the swapper's start and is counted.
        loads_ = 0;
        Step();
        for (Avatar a : c.picks) AvatarSelection::Instance()->SetAvatar(a);
        // The avatar's number is the index of its model, so the order of the list above matters.
        for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(Shown(models[i]), static_cast<Avatar>(i) == c.shown) << models[i]->name;
        EXPECT_EQ(swapper->activeAvatar, c.shown);
        EXPECT_EQ(key(), c.language);
        EXPECT_EQ(loads_, c.loads);
        // Removed at once, or this case's swapper would still react to the next case's avatar.
        Object::DestroyImmediate(menu);
        for (GameObject* m : models) Object::DestroyImmediate(m);
    }
}

// While the swapper is disabled, neither model nor language follows the selection, though the
// selection itself changes.
TEST_F(AvatarLanguagesTest, ADisabledSwapperIgnoresTheAvatarButton) {
    GameObject* menu = GameObject::Create("Menu");
    auto* swapper = menu->AddComponent<CharacterSwapper>();
    GameObject* zazevu = Model("Zazevu");
    swapper->models = {Ref<GameObject>(Model("Brushmonger")), Ref<GameObject>(zazevu), Ref<GameObject>(Model("Vorlan"))};
    // Lets the swapper start normally, so that disabling it is the one reason for ignoring the
    // choice.
    Step();
    swapper->SetEnabled(false);
    AvatarSelection::Instance()->SetAvatar(Avatar::Zazevu);
    EXPECT_FALSE(Shown(zazevu));
    EXPECT_EQ(key(), "en-gb");
    swapper->SetEnabled(true);
    // Zazevu is already the selected avatar here. Choosing him again must still reach the swapper,
    // whose own shown avatar is the one that lags behind.
    AvatarSelection::Instance()->SetAvatar(Avatar::Zazevu);
    EXPECT_TRUE(Shown(zazevu));
    EXPECT_EQ(key(), "zazevu");
}

// The code is matched letter by letter across frames, and a frame without text keeps the progress.
// After "paintb" a wrong "p" begins a new attempt and counts as its first letter, while "x" throws
// the progress away, so "rushes" after it completes nothing.
TEST_F(AvatarLanguagesTest, TheHiddenCodeSwitchesToZazevusLanguageOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> frames; // text typed in each frame
        bool switched;
    } cases[] = {
        {"the code", {"paintbrushes"}, true},
        {"over several frames", {"paint", "", "brush", "es"}, true},
        {"a wrong letter restarts", {"paintbxpaintbrushes"}, true},
        {"a wrong letter that starts the code counts", {"paintbpaintbrushes"}, true},
        {"a repeated first letter", {"ppaintbrushes"}, true},
        {"one letter short", {"paintbrushe"}, false},
        {"a wrong letter in the middle", {"paintbxrushes"}, false},
        {"capitals are other letters", {"PAINTBRUSHES"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store()->LoadTranslation("en-gb");
        GameObject* go = GameObject::Create("Code");
        auto* enabler = go->AddComponent<ZazevuEnabler>();
        // The test sets its own code before the first frame, so it does not depend on the
        // component's default.
        enabler->code = "paintbrushes";
        Step();
        for (const std::string& text : c.frames) {
            Type(text);
            Step();
        }
        EXPECT_EQ(key(), c.switched ? "zazevu" : "en-gb");
        // Success switches the component off, which is what keeps a second entry of the code from
        // working.
        EXPECT_EQ(enabler->enabled(), !c.switched);
        if (c.switched) {
            // Once per visit: typing it again after another language changes nothing.
            store()->LoadTranslation("ja-jp");
            Type("paintbrushes");
            Step();
            EXPECT_EQ(key(), "ja-jp");
        }
        Object::DestroyImmediate(go);
    }
}

// The sprite is picked by the avatar's number from a list in the order Brushmonger, Zazevu,
// Vorlan. It is applied on enable and again when a language is loaded.
TEST_F(AvatarLanguagesTest, TheAvatarsSpriteFollowsTheAvatarAndAWrongOneIsReported) {
    auto sprite = [](const char* name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    };
    auto original = sprite("Original");
    std::vector<std::shared_ptr<Sprite>> sprites = {sprite("Brushmonger"), sprite("Zazevu"), sprite("Vorlan")};
    AvatarSelection::Instance()->SetAvatar(Avatar::Zazevu);
    GameObject* go = GameObject::Create("Portrait");
    // The sprites must be in place before the component is enabled, as that is when it first reads
    // them.
    go->SetActive(false);
    Image* image = go->AddComponent<Image>();
    image->sprite = original;
    go->AddComponent<ReplaceIfZazevu>()->sprites = sprites;
    go->SetActive(true);
    EXPECT_EQ(image->sprite, sprites[1]) << "on enable";
    AvatarSelection::Instance()->SetAvatar(Avatar::Vorlan);
    store()->LoadTranslation("vorlan");
    EXPECT_EQ(image->sprite, sprites[2]) << "on a language change";
    // One number just past the end of the three sprites and one below zero, to cover both limits.
    for (int outside : {3, -1}) {
        log_.Clear();
        // Written straight to the field instead of through SetAvatar, so the bad number is first
        // met when the language load makes the component look it up.
        AvatarSelection::Instance()->CurrentAvatar = static_cast<Avatar>(outside);
        store()->LoadTranslation("en-gb");
        // A bad number leaves the last good sprite in place, so the portrait does not go blank.
        EXPECT_EQ(image->sprite, sprites[2]);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "Index in avatar selection: " + std::to_string(outside) + " is out of range"));
    }
}

// Puts the title images, the two models and the pirate hat into one menu and loads the languages
// one after another. Each row says what must be visible, so leftovers from the previous language
// would fail the next row.
TEST_F(AvatarLanguagesTest, TheMenuDressesItselfForTheLoadedLanguage) {
    GameObject* menu = GameObject::Create("Menu");
    menu->SetActive(false);
    // The title on the menu object itself is the ordinary one; it serves the languages without an
    // image of their own.
    Image* title = menu->AddComponent<Image>();
    auto imageOn = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(menu->transform(), false);
        return go->AddComponent<Image>();
    };
    Image* zazevuTitle = imageOn("Zazevu Title");
    Image* japaneseTitle = imageOn("Japanese Title");
    Image* chineseTitle = imageOn("Chinese Title");
    // Sits on the same object as the ordinary title and is given the three special ones.
    auto* quiller = menu->AddComponent<TitleQuiller>();
    quiller->zazevuImage = zazevuTitle;
    quiller->japaneseImage = japaneseTitle;
    quiller->chineseImage = chineseTitle;
    GameObject* brushmonger = GameObject::Create("Brushmonger");
    GameObject* zazevu = GameObject::Create("Zazevu");
    auto* models = menu->AddComponent<CharacterQuiller>();
    models->brushmonger = brushmonger;
    models->zazevu = zazevu;
    GameObject* hat = GameObject::Create("Pirate Hat");
    auto* dresser = menu->AddComponent<PirateDresser>();
    dresser->pirateStuff = hat;
    menu->SetActive(true);
    Step();

    struct Case {
        const char* language;
        Image* title;
        bool zazevuModel, pirate;
    } cases[] = {
        {"zazevu", zazevuTitle, true, false}, {"ja-jp", japaneseTitle, false, false}, {"zh", chineseTitle, false, false},
        {"pi-to", title, false, true},        {"vorlan", title, false, false},        {"en-gb", title, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store()->LoadTranslation(c.language);
        // Exactly one of the four images may be enabled, so showing a special title has to switch
        // the ordinary one off.
        for (Image* i : {title, zazevuTitle, japaneseTitle, chineseTitle}) EXPECT_EQ(i->enabled(), i == c.title) << i->gameObject()->name;
        EXPECT_EQ(zazevu->activeSelf(), c.zazevuModel);
        EXPECT_EQ(brushmonger->activeSelf(), !c.zazevuModel);
        // Asked for directly, so the hat check does not depend on when the dresser would act by
        // itself.
        dresser->ChangeDress();
        EXPECT_EQ(hat->activeSelf(), c.pirate);

        // Objects for everyone but Zazevu are put away when a scene starts in his language.
        GameObject* poster = GameObject::Create("Poster");
        GameObject* disabler = GameObject::Create("Disabler");
        disabler->AddComponent<DisableIfZazevu>()->objects = {Ref<GameObject>(poster)};
        Step();
        EXPECT_EQ(poster->activeSelf(), !c.zazevuModel);
        // The poster's state must outlast this change: after Zazevu's row it stays hidden although
        // the language is now en-gb.
        store()->LoadTranslation("en-gb");
        Step();
        EXPECT_EQ(poster->activeSelf(), !c.zazevuModel) << "only at start";
        // Disabler and poster both go before the next row creates new ones with the same names.
        Object::DestroyImmediate(disabler);
        Object::DestroyImmediate(poster);
    }
}

// A missing template must leave the original standing and log an error; a found one takes its
// place under the same parent. The missing case runs first because the second one uses up the
// original.
TEST_F(AvatarLanguagesTest, TheQuillSwapperPutsTheTemplateWhereTheOriginalStood) {
    WriteAsset("resources/Char_FrenchZazevu_Anim.json", R"({"name": "Char_FrenchZazevu_Anim", "components": [{"type": "Animator"}]})");
    GameObject* stage = GameObject::Create("Stage");
    stage->transform()->SetPosition({5, 0, 0});
    GameObject* original = GameObject::Create("Model");
    original->transform()->SetParent(stage->transform(), false);
    original->transform()->localPosition = {1, 0, 2};
    const glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    original->transform()->localRotation = turned;
    // The parent's turn of 90 degrees makes local and world rotation differ: the original is at 40
    // degrees locally and 130 in the world, so the check below can tell which was used.
    stage->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    struct Case {
        const char* prefab;
        bool replaced;
    } cases[] = {{"Char_Missing", false}, {"Char_FrenchZazevu_Anim", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        log_.Clear();
        GameObject* go = GameObject::Create("Swapper");
        // Original and template name have to be set before the swapper becomes active and acts on
        // them.
        go->SetActive(false);
        auto* swapper = go->AddComponent<CharacterQuillSwapper>();
        swapper->original = original;
        swapper->prefab = c.prefab;
        go->SetActive(true);
        Step();
        // One child in both cases: the original must be gone once the copy is there, not stand
        // beside it.
        ASSERT_EQ(stage->transform()->childCount(), 1);
        GameObject* there = stage->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(there->name, c.replaced ? "Char_FrenchZazevu_Anim" : "Model");
        EXPECT_EQ(log_.Contains(LogLevel::Error, "no template"), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(there->transform()->localPosition, glm::vec3(1, 0, 2));
            // The original's local rotation becomes the copy's world rotation.
            const glm::quat world = there->transform()->GetRotation();
            // A quaternion and its negative are the same rotation, so the absolute value of the
            // dot product is compared with 1.
            EXPECT_NEAR(glm::abs(glm::dot(world, turned)), 1.0f, 1e-5f);
        }
    }
}

// The lists come out in the order of the pack names, not of the objects: one scarf, two hats. A
// tag that nothing carries keeps an empty list, so indices still match the packs.
TEST_F(AvatarLanguagesTest, TheHatTogglerGathersEachPackByTag) {
    for (const char* tag : {"Hats", "Hats", "Scarves"}) GameObject::Create(tag)->tag = tag;
    GameObject* go = GameObject::Create("Toggler");
    auto* toggler = go->AddComponent<HatToggler>();
    toggler->packs = {"Scarves", "Hats", "Nothing"};
    Step();
    ASSERT_EQ(toggler->objectList.size(), 3u);
    EXPECT_EQ(toggler->objectList[0].size(), 1u);
    EXPECT_EQ(toggler->objectList[1].size(), 2u);
    EXPECT_TRUE(toggler->objectList[2].empty());
}

} // namespace
} // namespace bm::test
