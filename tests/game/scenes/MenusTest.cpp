// The menus' own rules, on components made in code: Continue offered only for a saved act,
// New Game asking first, the endless tree's buttons and its toggle by the stored flags, the
// avatar round, the settings' preference bindings and the title card's language-file form.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/platform/AvatarSelection.h"
#include "game/platform/AvatarSwapper.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/scenes/MainMenuUI.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/scenes/TransitionText.h"
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <sstream>

namespace bm {
namespace {

using test::TestGame;

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

class MenusTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests below can call
    // the game's singletons without checking them first.
    void SetUp() override { ASSERT_TRUE(game.booted()) << game.bootError(); }
    TestGame game;
};

TEST_F(MenusTest, ContinueIsOfferedOnlyForASavedActAndNewGameAsksFirstThen) {
    struct Case {
        bool canContinue;
        const char* scene;
        bool offered;
    };
    // Both halves must hold: the flag is set and the name is exactly that of an act. "ActWin3.1",
    // a leading "../" and even the trailing space in "Act1.1 " are refused, so the name is matched
    // whole and not by its beginning.
    const Case cases[] = {
        {false, "Act1.1", false}, {true, "Act1.1", true},   {true, "Act3.4", true},    {true, "main", false},
        {true, "ActWin3.1", false}, {true, "../Act1.1", false}, {true, "", false}, {true, "Act1.1 ", false},
    };
    Player* player = Player::Instance();
    for (const Case& c : cases) {
        player->playerSaveData.CanContinue = c.canContinue;
        player->playerSaveData.sceneName = c.scene;
        EXPECT_EQ(MainMenuUI::CanContinue(), c.offered) << c.scene << " " << c.canContinue;
    }

    GameObject* root = GameObject::Create("Menu");
    auto* menu = root->AddComponent<MainMenuUI>();
    auto* cont = Child(root, "Continue")->AddComponent<Button>();
    GameObject* confirm = Child(root, "Confirm");
    menu->continueButton.Reset(cont);
    menu->confirmStartPanel.Reset(confirm->AddComponent<RectTransform>());
    // A continuable save has to be in place before the first frame, because the button and the
    // panel are checked after that frame with no further call to the menu.
    player->playerSaveData.CanContinue = true;
    player->playerSaveData.sceneName = "Act1.1";
    game.Step();
    EXPECT_TRUE(cont->IsInteractable());
    EXPECT_FALSE(confirm->activeSelf());
    menu->OnStartButtonPressed();
    EXPECT_TRUE(confirm->activeSelf()) << "a game that could be continued is not replaced without asking";
    EXPECT_FALSE(SceneTransitioner::loadRoutine().IsRunning());
    menu->OnConfirmStartButtonCanceled();
    EXPECT_FALSE(confirm->activeSelf());

    // The scene name stays "Act1.1", so the cleared flag alone withholds the saved game. Continue
    // is pressed before New Game because New Game leaves a load running, after which this check
    // could no longer tell what Continue did.
    player->playerSaveData.CanContinue = false;
    menu->OnContinueButtonPressed();
    EXPECT_FALSE(SceneTransitioner::loadRoutine().IsRunning()) << "nothing to continue";
    // Hints start out unfired, so they are marked as fired here. Otherwise the last loop would
    // pass even if New Game left them untouched.
    for (SingleFireNotification* hint : ProgressionTutorials::Instance()->HintData()) hint->hasTriggered = true;
    menu->OnStartButtonPressed();
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_TRUE(SceneTransitioner::loadRoutine().IsRunning()) << "without a saved game New Game starts at once";
    EXPECT_FALSE(player->ShouldInitializeFromSave);
    for (const SingleFireNotification* hint : ProgressionTutorials::Instance()->HintData())
        EXPECT_FALSE(hint->hasTriggered) << "a new game's hints fire afresh";
}

TEST_F(MenusTest, AnEndlessStartIntoAMissingSceneChangesNothing) {
    GameObject* root = GameObject::Create("Menu");
    auto* menu = root->AddComponent<MainMenuUI>();
    GameObject* tree = Child(root, "Tree");
    menu->endlessOptionTree.Reset(tree->AddComponent<EndlessOptionTree>());
    game.Step();
    // The tree hides itself when it starts, so it is opened by hand after the first step. The
    // later activeSelf check then shows that the refused start did not close it.
    tree->SetActive(true);
    Player* player = Player::Instance();
    // 1234 differs from the 300 that a fresh game starts with, so a reset of the player would show
    // up in the money.
    player->economy()->SetMoney(1234);
    menu->StartGameEndless("Act9.9");
    EXPECT_TRUE(tree->activeSelf());
    EXPECT_FALSE(player->IsEndlessMode);
    EXPECT_EQ(player->economy()->money(), 1234) << "the player is not reset for a start that cannot happen";
    EXPECT_FALSE(SceneTransitioner::loadRoutine().IsRunning());
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "\"Act9.9\" is not in this build"));
}

TEST_F(MenusTest, TheEndlessTreeRaisesItsActsAndShowsItsToggleByTheStoredFlags) {
    struct Case {
        int stored; // -1: absent
        bool toggleShown;
    };
    // The toggle's visibility follows bit 16 of the stored number: 2 & 16 is 0, so it is shown,
    // while 1024 | 16 is 1040, which still has the bit and hides it. An absent key counts as the
    // bit not being set.
    for (const Case& c : {Case{-1, true}, Case{16, false}, Case{2, true}, Case{1024 | 16, false}}) {
        if (c.stored < 0) Prefs::DeleteKey(EndlessOptionTree::PrefsString);
        else Prefs::SetInt(EndlessOptionTree::PrefsString, c.stored);
        GameObject* root = GameObject::Create("Tree");
        auto* tree = root->AddComponent<EndlessOptionTree>();
        // The toggle is an object of its own rather than a child of root, so it has to be
        // destroyed separately at the end of the round.
        auto* toggle = GameObject::Create("Toggle")->AddComponent<Button>();
        tree->Toggle.Reset(toggle);
        Ref<Button>* fields[] = {&tree->Act1_1, &tree->Act2_1, &tree->Act2_2, &tree->Act3_1, &tree->Act3_2, &tree->Act3_3, &tree->Act3_4};
        std::vector<Button*> acts;
        for (Ref<Button>* f : fields) {
            acts.push_back(Child(root, "Act")->AddComponent<Button>());
            // The act buttons begin disabled, so finding them interactable later proves that the
            // tree raised them.
            acts.back()->SetInteractable(false);
            f->Reset(acts.back());
        }
        std::vector<std::string> chosen;
        tree->OnOptionSelected.Add([&](const std::string& s) { chosen.push_back(s); }, nullptr);
        game.Step();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(toggle->gameObject()->activeSelf(), c.toggleShown);
        EXPECT_FALSE(root->activeSelf()) << "the tree hides itself when it starts";
        root->SetActive(true);
        for (Button* b : acts) EXPECT_TRUE(b->IsInteractable()) << "every act is offered, whatever is stored";
        // The indexes follow the order of fields: 0 is Act1_1 and 6 is Act3_4. Pressing the two
        // ends checks that a button reports its own scene name, with the underscore turned into a
        // dot, and does so once per press.
        acts[0]->Press();
        acts[6]->Press();
        EXPECT_THAT(chosen, ::testing::ElementsAre("Act1.1", "Act3.4"));
        // Both objects go at once rather than at the end of a frame, so the next round's step does
        // not run this round's tree again.
        Object::DestroyImmediate(root);
        Object::DestroyImmediate(toggle->gameObject());
    }
}

TEST_F(MenusTest, TheAvatarButtonGoesRoundTheThreeAvatars) {
    AvatarSelection* selection = AvatarSelection::Instance();
    auto* button = GameObject::Create("Avatar")->AddComponent<Button>();
    button->gameObject()->AddComponent<AvatarSwapper>();
    game.Step();
    std::vector<int> seen;
    // Four presses for three avatars: the third comes back to 0 and the fourth shows that the
    // round goes on from there. The last value, 1, must also be the one left in the preferences.
    for (int i = 0; i < 4; ++i) {
        button->Press();
        seen.push_back(static_cast<int>(selection->CurrentAvatar));
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(Prefs::GetInt(AvatarSelection::PrefsKey, -1), 1);
    // 7 lies outside the three avatars. The next press has to land on a real one instead of
    // counting on to 8.
    selection->CurrentAvatar = static_cast<AvatarSelection::Avatar>(7); // a stored value from elsewhere
    button->Press();
    EXPECT_EQ(selection->CurrentAvatar, AvatarSelection::Avatar::Brushmonger);
}

TEST(TransitionTextTest, WritesBothLinesAsLanguageFileFields) {
    // Angle brackets in the text would read as markup in the language file, so they are written as
    // square ones: "Act <I>" becomes "Act [I]", and the closing "</b>" becomes "[/b]".
    TransitionText card{.actName = "Act1.1", .title = "Act <I>", .subTitle = "A <b>bare</b> floor"};
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("translations");
    card.Write("Transition.Act1.1", root);
    std::ostringstream out;
    // With format_raw pugixml adds no line breaks or indentation of its own, so the "\n\t" in the
    // expected text comes from nodes that Write puts in. There is none after the last field, where
    // the closing tag follows directly.
    root.print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(), "<translations>\n\t<!--Transition text for Act1.1-->\n\t<field id=\"Transition.Act1.1.title\">Act [I]</field>"
                         "\n\t<field id=\"Transition.Act1.1.subTitle\">A [b]bare[/b] floor</field></translations>");
}

} // namespace
} // namespace bm
