// The review panel's buttons: each shown exactly while its requirement holds (checked every
// frame), a single option forgetting the left button of an earlier double one, a click
// running its action and completing the review once; the verdict's size tags on phones; and
// the review's records as language-file entries.

#include "game/ui/WinUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/agents/ProgressionAgentController.h"
#include "game/agents/ProgressionAgentDialogue.h"
#include "game/ui/WinUIConfiguration.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

namespace bm {
namespace {

class WinUITest : public ::testing::Test {
protected:
    // The panel needs a running game, so a failed boot stops the test here with its error. The
    // last step gives the panel a frame with both buttons already assigned.
    void SetUp() override {
        ASSERT_TRUE(game.booted()) << game.bootError();
        GameObject* root = GameObject::Create("Win Panel");
        panel = root->AddComponent<WinUI>();
        panel->leftButton = MakeButton(root, "Left");
        panel->rightButton = MakeButton(root, "Right");
        game.Step();
    }
    // The text goes on a child object, which is where Label looks for it.
    static Button* MakeButton(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        Button* b = go->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<Text>();
        return b;
    }
    static bool Shown(const Ref<Button>& b) { return b->gameObject()->activeSelf(); }
    // The true includes inactive objects, so the label of a hidden button can be read too.
    static std::string Label(const Ref<Button>& b) { return b->GetComponentInChildren<Text>(true)->text; }

    test::TestGame game;
    WinUI* panel = nullptr;
    WinUIConfiguration config;
};

TEST_F(WinUITest, EachButtonShowsWhileItsRequirementHolds) {
    // The requirements capture these flags by reference, so changing one changes the answer the
    // panel gets on its next check.
    bool first = true, second = false;
    panel->DisplayDoubleOption(config, {[&] { return first; }, "Act 2.1", {}}, {[&] { return second; }, "Act 2.2", {}});
    // The requirements are already applied by the display call itself, before any step.
    EXPECT_TRUE(Shown(panel->leftButton));
    EXPECT_FALSE(Shown(panel->rightButton));
    EXPECT_EQ(Label(panel->leftButton), "Act 2.1");
    // The left button is the action button while it is shown. Once its requirement fails, the
    // right one takes over, as the end of the test checks.
    EXPECT_EQ(panel->actionButton(), panel->leftButton.Get());
    second = true;
    game.Step(); // within a frame
    EXPECT_TRUE(Shown(panel->rightButton));
    first = false;
    game.Step();
    EXPECT_FALSE(Shown(panel->leftButton));
    EXPECT_EQ(panel->actionButton(), panel->rightButton.Get());
}

TEST_F(WinUITest, ASingleOptionForgetsTheLeftButtonOfAnEarlierReview) {
    // Both old requirements stay true for good, so settings left behind would show the left button
    // again on a later frame.
    panel->DisplayDoubleOption(config, {[] { return true; }, "old left", {}}, {[] { return true; }, "old right", {}});
    int clicks = 0;
    panel->DisplaySingleOption(config, {[] { return true; }, "Onwards", [&] { ++clicks; }});
    // Several frames, because the check runs on each: hiding the left button once would not be
    // enough if its settings were still stored.
    game.Step(3);
    EXPECT_FALSE(Shown(panel->leftButton));
    EXPECT_FALSE(panel->leftButtonSettings.has_value());
    EXPECT_TRUE(Shown(panel->rightButton));
    EXPECT_EQ(Label(panel->rightButton), "Onwards");

    int completed = 0;
    panel->onComplete.Add([&](WinUI* ui) {
        EXPECT_EQ(ui, panel);
        ++completed;
    });
    // Invoked directly, so no pointer or layout is involved. The option's own action and the
    // completion event both hang on this one click.
    panel->rightButton->onClick.Invoke();
    EXPECT_EQ(clicks, 1) << "only the new action: the earlier review's click is gone";
    EXPECT_EQ(completed, 1);
    panel->rightButton->onClick.Invoke();
    // A second click still reaches the button, but completion must not be announced twice, or
    // listeners would end the same review again.
    EXPECT_EQ(completed, 1) << "the review completes once";
}

TEST(VerdictOnPhones, SizeTagsGrowByEightTenths) {
    // Sizes are multiplied by 1.8 and cut down to whole numbers: 40 gives 72, while 17 gives 30.6
    // and so becomes 30. Text around the numbers, other tags and the placeholder pass through
    // unchanged, and so does a size tag without digits or without its closing bracket.
    struct Case {
        const char* text;
        const char* phone;
    } cases[] = {
        {"<size=40>Title</size>", "<size=72>Title</size>"},
        {"<size=25>a</size> and <size=17>b</size>", "<size=45>a</size> and <size=30>b</size>"},
        {"<size=35><b>{0}</b></size>", "<size=63><b>{0}</b></size>"},
        {"<size=>x <size=4 <size=x>", "<size=>x <size=4 <size=x>"}, // not tags: kept
        {"no tags", "no tags"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressionAgentController::ScaleSizeTags(c.text, 1.8f), c.phone) << c.text;
}

TEST(ReviewTexts, WriteTheirLanguageFileEntries) {
    // Both records write into the same parent node, one after the other, so the expected string
    // also fixes their order.
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("translations");
    ProgressionAgentDialogue line;
    line.line = "A <b>bold</b> view";
    // The prefix names the record and each field adds its own ending, such as .line or .title, to
    // form the id.
    line.Write("Special.TheCritic.dialogues.1", parent);
    WinUIConfiguration config;
    config.title = "The <i>Review</i>";
    config.imageText = "Under review";
    config.Write("Special.TheCritic.uiStyle", parent);
    std::ostringstream out;
    // Raw format adds no line breaks or indents of its own, so those in the expected string come
    // from whitespace that the Write methods put in.
    doc.save(out, "", pugi::format_raw);
    // In the fields the angle brackets of rich text become square ones, which XML need not escape.
    // The comment before the agent's line keeps the original brackets.
    EXPECT_EQ(out.str(),
              "<?xml version=\"1.0\"?><translations>\n\t<!--agent line 'A <b>bold</b> view'-->\n\t"
              "<field id=\"Special.TheCritic.dialogues.1.line\">A [b]bold[/b] view</field>\n\t"
              "<!--Transition text for WinUIConfiguration-->\n\t<field id=\"Special.TheCritic.uiStyle.title\">The [i]Review[/i]</field>\n\t"
              "<field id=\"Special.TheCritic.uiStyle.imageText\">Under review</field></translations>");
}

} // namespace
} // namespace bm
