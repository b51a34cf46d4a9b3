// The ending's parts in the real ending scenes: the walls, the visitors' spawning, the
// sequence of texts and credits, and the data each ending scene and the credits rely on.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/Exit.h"
#include "game/agents/IdleSpotSelector.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/NavPath.h"
#include "game/audio/AmbienceGenerator.h"
#include "game/audio/MusicControl.h"
#include "game/painting/Painting.h"
#include "game/progression/ActManager.h"
#include "game/progression/CreditsUI.h"
#include "game/progression/EndGameAgentController.h"
#include "game/progression/EndGameAgentSpawner.h"
#include "game/progression/EndGamePaintingFiller.h"
#include "game/progression/EndGameSequencer.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/state/Player.h"
#include "game/state/RemoveSaveOnSceneLoad.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace bm::test {
namespace {

// Keeps a headless renderer alive for the lifetime of a test. Shutdown is in the destructor so
// that it also runs when a fatal assertion ends the test early.
struct EndGameRenderer {
    EndGameRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~EndGameRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Counts lines at every log level. Each comparison adds 0 or 1, so a line that holds the text
// twice still counts once.
int EndGameLogLines(const LogCapture& log, std::string_view text) {
    int n = 0;
    for (const LogLine& line : log.Lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

constexpr const char* kEndGameScenes[] = {"ActWin3.1", "ActWin3.2", "ActWin3.3", "ActWin3.4"};

// Sells `count` small paintings named "Sold 0", "Sold 1", ... (every third one landscape).
void EndGameSell(int count) {
    for (int i = 0; i < count; ++i) {
        Texture2D picture(16, 20);
        // The red value differs from painting to painting, wrapping past 255: the fourteenth gets
        // 260 - 256 = 4. The tests tell paintings apart by name, not by colour.
        picture.SetPixels32(std::vector<Color32>(16 * 20, Color32{static_cast<uint8_t>(20 * i), 90, 160, 255}));
        picture.Apply();
        PaintingScore score;
        score.valid = true;
        score.name = "Sold " + std::to_string(i);
        Player::Instance()->AddHistoricalPainting(picture, score, i % 3 != 0);
    }
}

// Boots the game with a renderer for each test and loads an ending on request. Because an ending's
// parts start one frame after Load, a test can change their fields between Load and the first
// Step, and many of the tests below depend on that gap.
class EndGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(2);
    }
    // Loads an ending; its parts start at the next frame.
    void Load(const std::string& scene = "ActWin3.1") { ASSERT_TRUE(game.LoadScene(scene)); }
    // Rounds to whole frames of 1/30 s, so 0.3 s is 9 frames.
    void StepSeconds(float seconds) { game.Step(static_cast<int>(seconds / game.dt() + 0.5f)); }
    // Names of the hung paintings in slot order; empty slots are left out, so the size is the
    // number of paintings on the walls.
    static std::vector<std::string> Hung() {
        std::vector<std::string> names;
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
            if (Painting* p = slot->GetContainer().GetPainting()) names.push_back(p->gameObject()->name);
        return names;
    }
    static std::vector<EndGameAgentController*> Visitors() { return FindObjectsOfType<EndGameAgentController>(); }

    // Must stay above the game: members are built in this order and destroyed in reverse, so the
    // renderer is ready before the game boots and outlives it.
    EndGameRenderer renderer;
    TestGame game{{.dt = 1.0f / 30.0f}};
};

// --- the walls -----------------------------------------------------------------------------

TEST_F(EndGameTest, SoldPaintingsFillTheSlotsInSceneOrderAndEmptySlotsAreLocked) {
    struct Case {
        int sold;
        size_t hung;
    };
    // Fewer paintings than the eight slots, more than the eight, and none at all.
    for (Case c : {Case{3, 3}, Case{14, 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.sold);
        // The player's history outlasts a scene load, so without this the second case would start
        // with the three paintings of the first.
        Player::Instance()->Clear();
        EndGameSell(c.sold);
        Load();
        game.Step(2);
        std::vector<InteractablePainting*> slots = FindObjectsOfType<InteractablePainting>();
        ASSERT_EQ(slots.size(), 8u);
        for (size_t i = 0; i < slots.size(); ++i) {
            const bool holds = slots[i]->GetContainer().hasPainting();
            EXPECT_EQ(holds, i < c.hung) << "slot " << i; // the first slots of the scene's order
            EXPECT_EQ(slots[i]->isLocked, !holds) << "slot " << i;
        }
        std::vector<std::string> names = Hung();
        // A set drops repeated names, so its size matches only if each hung painting is a
        // different one.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.hung); // no painting twice
        for (const std::string& n : names) EXPECT_TRUE(n.starts_with("Sold ")) << n;
        EXPECT_EQ(Player::Instance()->GetHistoricalPaintings().size(), static_cast<size_t>(c.sold)); // read, not changed
    }
}

TEST_F(EndGameTest, WithMorePaintingsThanSlotsARandomSelectionIsHung) {
    Player::Instance()->Clear();
    EndGameSell(14);
    std::set<std::vector<std::string>> selections;
    for (int run = 0; run < 3; ++run) {
        Load();
        game.Step(2);
        std::vector<std::string> names = Hung();
        ASSERT_EQ(names.size(), 8u);
        // Sorting makes this compare which eight were chosen, not how they were arranged. There
        // are 3003 ways to choose 8 of 14, so three equal draws in a row are very unlikely.
        std::sort(names.begin(), names.end());
        selections.insert(names);
    }
    EXPECT_GT(selections.size(), 1u); // not always the same eight
}

TEST_F(EndGameTest, WithoutSoldPaintingsVisitorsStrollWithoutEverFreeingASlot) {
    Player::Instance()->Clear();
    Load();
    int visitorsSeen = 0;
    // 60 s is 1800 frames, and the locks are checked after each one, since a departing visitor
    // might unlock a slot only briefly. The visitor count kept is the largest number present at
    // once.
    for (int i = 0; i < static_cast<int>(60.0f / game.dt()); ++i) {
        game.Step();
        visitorsSeen = std::max(visitorsSeen, static_cast<int>(Visitors().size()));
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>()) ASSERT_TRUE(slot->isLocked);
    }
    EXPECT_GE(visitorsSeen, 2);
}

// --- the visitors --------------------------------------------------------------------------

TEST_F(EndGameTest, AVisitorIsACatalogueCharacterWithoutItsCustomerBehaviour) {
    Load();
    game.Step();
    auto* spawner = FindObjectOfType<EndGameAgentSpawner>();
    ASSERT_NE(spawner, nullptr);
    EndGameAgentController* visitor = spawner->CreateEndGameController("Customer.Pleb.Gus");
    ASSERT_NE(visitor, nullptr);
    GameObject* go = visitor->gameObject();
    EXPECT_EQ(go->transform()->GetPosition(), spawner->agentSpawnLocation->GetPosition());
    // A quaternion and its negative describe the same rotation, so the dot product may be close to
    // 1 or to -1.
    EXPECT_GT(std::abs(glm::dot(go->transform()->GetRotation(), spawner->agentSpawnLocation->GetRotation())), 0.9999f);
    // The customer parts are looked for one frame later, which leaves time for a removal that
    // takes effect at the end of the frame.
    game.Step();
    EXPECT_EQ(go->GetComponent<AICustomerController>(), nullptr);
    EXPECT_EQ(go->GetComponent<AICustomerPersona>(), nullptr);
    EXPECT_NE(go->GetComponent<IdleSpotSelector>(), nullptr);
    EXPECT_EQ(spawner->CreateEndGameController("Customer.Nobody"), nullptr);
}

// One visitor's whole visit in a gallery with paintings: in along the path, its strolls, out
// again; it leaves nothing locked behind and is destroyed.
TEST_F(EndGameTest, AVisitorStrollsThenLeavesAndLocksNothingBehind) {
    Player::Instance()->Clear();
    EndGameSell(6);
    Load();
    auto* spawner = FindObjectOfType<EndGameAgentSpawner>();
    // Done before the spawner starts, so it sends nobody in. The visitor made below is then the
    // only one who can lock the door or a painting.
    spawner->agentSpawnOrder.clear();
    // the gallery stays for the whole visit (the credits would return to the menu first)
    FindObjectOfType<EndGameSequencer>()->autoTransition = false;
    game.Step(2);
    // A Ref turns false once its object is destroyed. That is how the loop below notices that the
    // visit is over, where a raw pointer would dangle.
    Ref<EndGameAgentController> visitor = spawner->CreateEndGameController("Customer.Minimalist.Claude");
    ASSERT_TRUE(visitor);
    Ref<Exit> exit(GameObject::FindWithTag("Exit")->GetComponent<Exit>());
    bool heldTheDoor = false, lookedAtAPainting = false;
    int frames = 0;
    // At most 12000 frames, so a visitor who gets stuck fails the test instead of hanging it.
    for (; visitor && frames < static_cast<int>(400.0f / game.dt()); ++frames) {
        game.Step();
        ASSERT_TRUE(exit) << "the gallery was unloaded during the visit";
        heldTheDoor = heldTheDoor || exit->locked;
        // Empty slots are locked all the time. Only a lock on a slot with a painting shows that
        // the visitor has taken it.
        for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
            lookedAtAPainting = lookedAtAPainting || (slot->GetContainer().hasPainting() && slot->isLocked);
    }
    EXPECT_FALSE(visitor) << "still visiting after 400 s";
    EXPECT_GT(frames * game.dt(), 5 * 4.0f); // at least five choices of at least 4 s each
    EXPECT_TRUE(heldTheDoor);
    EXPECT_TRUE(lookedAtAPainting);
    EXPECT_FALSE(exit->locked);
    // Back to the state before the visit: slots with a painting are free and empty ones are
    // locked.
    for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
        EXPECT_EQ(slot->isLocked, !slot->GetContainer().hasPainting());
}

TEST_F(EndGameTest, AFragmentWithoutMatchCostsNoTimeAndIsLoggedOnce) {
    Load();
    auto* spawner = FindObjectOfType<EndGameAgentSpawner>();
    // "Nobody" matches no catalogue name and comes first, so any wait spent on it would delay the
    // visitor from "Pleb". Fragments are matched against parts of the names.
    spawner->agentSpawnOrder = {"Nobody", "Pleb"};
    // 1.8 s is just before the first spawn at 2 s; the next 0.4 s reaches 2.2 s, enough for one
    // visitor only if the failed fragment took no time.
    StepSeconds(2.0f - 0.2f);
    EXPECT_TRUE(Visitors().empty());
    StepSeconds(0.4f); // the two seconds' start, and no wait for the fragment that matched nothing
    std::vector<EndGameAgentController*> visitors = Visitors();
    ASSERT_EQ(visitors.size(), 1u);
    EXPECT_TRUE(visitors[0]->gameObject()->name.starts_with("Customer.Pleb.")) << visitors[0]->gameObject()->name;
    // The order starts over when it reaches its end, so "Nobody" is tried again several times here
    // while its message stays at one.
    StepSeconds(40.0f); // several rounds of the order
    EXPECT_EQ(EndGameLogLines(game.log(), "Agent mismatch in sequence"), 1);
}

TEST_F(EndGameTest, AnOrderThatMatchesNothingWaitsAFrameEachRound) {
    Load();
    auto* spawner = FindObjectOfType<EndGameAgentSpawner>();
    spawner->agentSpawnOrder = {"Nobody", "Noone"};
    const uint64_t frame = Time::frameCount;
    // 5 s is 150 frames, well above the 100 asked for below. The spawner must still be running at
    // the end, having logged each of its two fragments once.
    StepSeconds(5.0f); // a loop that never waits would never give the frame back
    EXPECT_GT(Time::frameCount, frame + 100);
    EXPECT_TRUE(spawner->running);
    EXPECT_TRUE(Visitors().empty());
    EXPECT_EQ(EndGameLogLines(game.log(), "Agent mismatch in sequence"), 2);
}

// --- the sequence --------------------------------------------------------------------------

TEST_F(EndGameTest, SkippingCreditsWithoutReturnEndsAfterTheTextsAndTheSceneStays) {
    Load();
    auto* sequencer = FindObjectOfType<EndGameSequencer>();
    // Set before the first frame, because the sequencer starts then and has to find these values
    // in place.
    sequencer->skipCredits = true;
    sequencer->autoTransition = false;
    sequencer->epilogueText = {{.text = "One", .duration = 0.5f}, {.text = "Two", .duration = 0.5f}};
    game.Step(3);
    CreditsUI* credits = UISystem::instance()->GetPanel<CreditsUI>(UISystem::Panel::CREDITS, true);
    ASSERT_NE(credits, nullptr);
    // Kept to compare with later: if the content is still here after the long wait, the credits
    // did not scroll.
    const glm::vec2 contentAt = credits->creditsScrollContent->anchoredPosition;
    // fade 0.8 s, then each text 0.5 s + 1 s
    StepSeconds(0.8f + 0.3f);
    EXPECT_EQ(credits->epilogueText->text, "One");
    StepSeconds(1.5f);
    EXPECT_EQ(credits->epilogueText->text, "Two");
    StepSeconds(1.6f);
    EXPECT_TRUE(sequencer->sequenceDone);
    // Far longer than the sequence, so a late return to the menu or a late roll of the credits
    // would show up below.
    StepSeconds(30.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "ActWin3.1");
    EXPECT_EQ(credits->creditsScrollContent->anchoredPosition, contentAt); // the credits never rolled
    EXPECT_EQ(UISystem::instance()->panelStates, UISystem::Panel::CREDITS);
}

TEST_F(EndGameTest, AnEmptyEpilogueGoesFromTheFadeStraightToTheCredits) {
    Load();
    auto* sequencer = FindObjectOfType<EndGameSequencer>();
    sequencer->epilogueText.clear();
    game.Step(3);
    CreditsUI* credits = UISystem::instance()->GetPanel<CreditsUI>(UISystem::Panel::CREDITS, true);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->blackbarTop->rect().height, 0.0f);
    // The bars begin to grow after the 0.8 s fade, so this is 1 s into their 2.5 s and they must
    // be partly open. An epilogue stage that still waited would leave them at zero.
    StepSeconds(0.8f + 1.0f); // within the bars' 2.5 s
    const float bar = credits->blackbarTop->rect().height;
    EXPECT_GT(bar, 0.0f);
    EXPECT_LT(bar, credits->blackbarHeight);
    EXPECT_TRUE(credits->epilogueText->text.empty());
    // About 6.8 s after the opening frames. The bars are full at 3.3 s, and the rest covers the
    // pause and the scrolling.
    StepSeconds(2.0f + 3.0f); // bars grown, the pause, three seconds of scrolling
    EXPECT_EQ(credits->blackbarTop->rect().height, credits->blackbarHeight);
    // The content must have climbed more than 100 units above a full viewport height below its
    // anchor, which a small layout shift would not do.
    EXPECT_GT(credits->creditsScrollContent->anchoredPosition.y, -credits->creditsScrollViewport->rect().height + 100.0f);
}

TEST_F(EndGameTest, EscapeTogglesTheGameMenuOverTheCreditsAndItsResumeButtonClosesOnlyThatPanel) {
    Load();
    game.Step(3);
    UISystem* ui = UISystem::instance();
    ASSERT_EQ(ui->panelStates, UISystem::Panel::CREDITS);
    // Press and release each get their own frame, so the next press is seen as a new one and
    // toggles the menu again.
    game.KeyDown("Escape");
    game.Step();
    game.KeyUp("Escape");
    game.Step();
    // Panels that are open together are combined into one value, so this is compared as a number
    // and not with a single Panel constant.
    EXPECT_EQ(static_cast<int32_t>(ui->panelStates), 144);
    game.KeyDown("Escape");
    game.Step();
    game.KeyUp("Escape");
    game.Step();
    EXPECT_EQ(ui->panelStates, UISystem::Panel::CREDITS);
    // the menu's own close button, with no act to resume
    ASSERT_EQ(ActManager::inst(), nullptr);
    game.KeyDown("Escape");
    game.Step();
    game.KeyUp("Escape");
    game.Step();
    // a click on Resume reaches it through the credits panel under the menu
    GameObject* menu = ui->GetPanelObject(UISystem::Panel::GAME_MENU, true);
    ASSERT_NE(menu, nullptr);
    Transform* resume = menu->transform()->Find("Card/Resume");
    ASSERT_NE(resume, nullptr);
    auto corners = static_cast<RectTransform*>(resume)->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button
    // whatever its size or place.
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // Moving, pressing and releasing happen in separate frames, so the UI sees the pointer over
    // the button before the click begins.
    game.MoveTo(centre.x, centre.y);
    game.Step();
    game.Press(centre.x, centre.y);
    game.Step();
    game.Release();
    game.Step();
    EXPECT_EQ(ui->panelStates, UISystem::Panel::CREDITS);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "ActWin3.1");
}

TEST_F(EndGameTest, TheEndingRecordsEndlessModeAsReached) {
    // Starts from a stored value with only the Act1_1 flag, so a stored result from elsewhere
    // cannot make the check pass. The ending has to add the endless flag itself.
    Prefs::SetInt(EndlessOptionTree::PrefsString, static_cast<int32_t>(EndlessOptionTree::OptionFlags::Act1_1));
    Load("ActWin3.3");
    game.Step(2);
    // The mask picks out the one flag, so the other bits do not affect the result.
    EXPECT_EQ(EndlessOptionTree::UnlockedFlags() & static_cast<int32_t>(EndlessOptionTree::OptionFlags::EndlessUnlocked),
              static_cast<int32_t>(EndlessOptionTree::OptionFlags::EndlessUnlocked));
}

// --- the data ------------------------------------------------------------------------------

TEST_F(EndGameTest, EachEndingSceneHasWhatItsPartsNeed) {
    // Checks the scene data and not the behaviour: a part lost from one of the four endings fails
    // here, with the scene's name in the trace.
    for (const char* scene : kEndGameScenes) {
        SCOPED_TRACE(scene);
        Load(scene);
        game.Step(2);
        EXPECT_EQ(FindObjectOfType<ActManager>(), nullptr);
        EXPECT_NE(FindObjectOfType<RemoveSaveOnSceneLoad>(), nullptr);
        EXPECT_NE(FindObjectOfType<MusicControl>(), nullptr);
        EXPECT_NE(FindObjectOfType<AmbienceGenerator>(), nullptr);
        EXPECT_NE(FindObjectOfType<EndGamePaintingFiller>(), nullptr);
        EXPECT_EQ(FindObjectsOfType<InteractablePainting>().size(), 8u);
        GameObject* exit = GameObject::FindWithTag("Exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_NE(exit->GetComponent<Exit>(), nullptr);
        auto* path = FindObjectOfType<agents::NavPath>();
        ASSERT_NE(path, nullptr);
        // A path needs at least a start and an end for visitors to walk along it.
        EXPECT_GE(path->path.size(), 2u);
        auto* sequencer = FindObjectOfType<EndGameSequencer>();
        ASSERT_NE(sequencer, nullptr);
        EXPECT_GE(sequencer->epilogueText.size(), 3u);
        EXPECT_LE(sequencer->epilogueText.size(), 5u);
        for (const EndScreenTextSequencePart& part : sequencer->epilogueText) {
            EXPECT_FALSE(part.text.empty());
            EXPECT_GT(part.duration, 0.0f);
        }
        auto* spawner = FindObjectOfType<EndGameAgentSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawner->storage.Get(), nullptr);
        ASSERT_NE(spawner->agentSpawnLocation.Get(), nullptr);
        EXPECT_FALSE(spawner->agentSpawnOrder.empty());
        // Each fragment must occur in at least one catalogue name. One that matched nothing would
        // be skipped while the game runs and leave only a log line.
        for (const std::string& fragment : spawner->agentSpawnOrder)
            EXPECT_FALSE(spawner->storage->ListMatchingAgents([&](const std::string& n) { return n.find(fragment) != std::string::npos; }).empty())
                << fragment;
    }
    // Checked once after the loop, because the log holds the messages of all four loads.
    EXPECT_EQ(EndGameLogLines(game.log(), "Agent mismatch"), 0);
}

// Works on the asset files alone, without booting the game. It first maps each credited font to
// its licence file, then walks the fonts folder and looks each font up, so adding a font without
// crediting it fails the test.
TEST(CreditsNotices, EveryShippedFontIsCreditedWithItsLicenceFileBesideIt) {
    const std::filesystem::path assets(BRUSHMONGER_SOURCE_ASSETS);
    std::ifstream file(assets / "resources" / "Credits" / "credits.json");
    ASSERT_TRUE(file);
    const nlohmann::json doc = nlohmann::json::parse(file);
    std::map<std::string, std::string> licenceOf; // font file → licence file
    for (const auto& section : doc["sections"])
        for (const auto& entry : section["entries"]) {
            EXPECT_FALSE(entry.value("name", "").empty());
            // Entries that list no files are left out of the map; those that do list files must
            // also name a licence.
            if (!entry.contains("files")) continue;
            ASSERT_TRUE(entry.contains("licence"));
            for (const auto& f : entry["files"]) licenceOf[f.get<std::string>()] = entry.value("licenceFile", "");
        }
    int fonts = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets / "fonts")) {
        const std::string ext = e.path().extension().string();
        // Other files in the folder, such as the licence texts, are passed over. The comparison is
        // case-sensitive, so only lower-case endings count as fonts.
        if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
        ++fonts;
        // Relative to the assets folder and with forward slashes on every platform, the form in
        // which the credits must list the files to match.
        const std::string rel = std::filesystem::relative(e.path(), assets).generic_string();
        ASSERT_TRUE(licenceOf.contains(rel)) << rel << " is shipped but not in the credits";
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / licenceOf[rel])) << rel << ": no licence file " << licenceOf[rel];
    }
    // Without this, an empty fonts folder would pass, since the loop would have nothing to check.
    EXPECT_GT(fonts, 0);
    const std::string text = CreditsUI::CreditsText(doc);
    for (const char* name : {"SDL2", "Mesa", "Recast/Detour", "FreeType", "nlohmann/json", "pugixml", "fmt", "glm", "libpng",
                             "libjpeg-turbo", "libcurl", "stb_vorbis", "DejaVu Sans", "the Brushmonger team"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// Tags in angle brackets would be escaped inside XML text, so Write turns them into square
// brackets. The field's id is the given key plus ".text", and the duration is not written.
TEST(EndScreenTextSequencePartTest, WritesItsTextAsALanguageFieldWithBracketsForTags) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("translations");
    EndScreenTextSequencePart{.text = "So <b>bold</b>!", .duration = 3.0f}.Write("ActWin3.1.Ending.epilogueText.0", root);
    std::ostringstream out;
    root.print(out, "", pugi::format_raw);
    // Raw printing adds no white space of its own, so the line breaks and tabs expected here come
    // from Write, which puts them before the comment and before the field.
    EXPECT_EQ(out.str(), "<translations>\n\t<!--End screen text-->\n\t<field id=\"ActWin3.1.Ending.epilogueText.0.text\">So [b]bold[/b]!</field></translations>");
}

} // namespace
} // namespace bm::test
