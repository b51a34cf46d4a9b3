// The game's teaching cards: the one-shot hints (thresholds over several factions, once,
// per act, the restore from a save), a scene's fame hints in threshold order, the daily news
// (no repeat before all were shown, the month's end) and the short introduction card.
//
// The game boots into "Act1.1" for its UI and card feed, then moves to the bare "inputtest"
// scene, so that the act's own hinter, news and introduction stay out of the way.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/progression/DayCycle.h"
#include "game/progression/GameIntroductor.h"
#include "game/progression/NewsArticles.h"
#include "game/progression/ProgressionHinter.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/progression/ShowIntroductionNotification.h"
#include "game/state/Player.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <optional>
#include <regex>
#include <set>

namespace bm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// A plain copy of what an information card shows. The defaulted comparison lets a matcher compare
// whole cards, as the introduction test does.
struct Card {
    std::string header, text;
    float duration;
    bool expanded;
    friend bool operator==(const Card&, const Card&) = default;
};

class HintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "Act1.1"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        ASSERT_TRUE(game->LoadScene("inputtest"));
        game->Step();
        // The card feed comes from the UI of the first scene and must have survived the change to
        // "inputtest", so it is fetched only after that load.
        feed = UISystem::instance() ? UISystem::instance()->speechManager.Get() : nullptr;
        ASSERT_NE(feed, nullptr);
        // Drops the cards that booting produced, so that Cards() starts out empty in each test.
        feed->instances.clear();
        player = Player::Instance();
        tutorials = ProgressionTutorials::Instance();
        ASSERT_TRUE(player && tutorials);
        tutorials->Hints.clear(); // each test brings its own
    }
    void TearDown() override {
        // The game has to go before the renderer it draws with is shut down, which is why it is
        // held in an optional and reset by hand.
        game.reset();
        Renderer::Shutdown();
    }
    // The information cards made since SetUp, oldest first.
    std::vector<Card> Cards() const {
        std::vector<Card> cards;
        // The feed keeps its newest entry first, so inserting each card at the front turns the
        // order round. The cast skips entries that are not information cards.
        for (const auto& ref : feed->instances)
            if (auto* info = dynamic_cast<InformationInstance*>(ref.Get()))
                cards.insert(cards.begin(), {info->header->text, info->content->text, info->duration, info->autoExpand});
        return cards;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Card& c : Cards()) texts.push_back(c.text);
        return texts;
    }
    // Builds a hint that has not fired yet. An empty act list means the hint is not bound to an
    // act.
    static ProgressionHintDefinition Definition(const std::string& guid, float fame, std::vector<Faction> factions,
                                                std::vector<std::string> acts = {}) {
        ProgressionHintDefinition d;
        d.title = "Hint " + guid;
        d.text = "Text of " + guid;
        d.fame = fame;
        d.factions = std::move(factions);
        d.acts = std::move(acts);
        d.hintData = {guid, false};
        return d;
    }
    // A day cycle of `secondsPerDay` starting on `date`, and the behaviour under test beside it.
    template <typename T> T* OnADay(const std::string& date, float secondsPerDay = 300) {
        GameObject* go = GameObject::Create("Act");
        auto* day = go->AddComponent<DayCycle>();
        day->sceneStartDate = date;
        day->secondsPerDay = secondsPerDay;
        // TickUntil drives the most recently made day cycle. The date and day length are set
        // before the first game step, so the component starts with them already in place.
        clock = day;
        return go->AddComponent<T>();
    }
    // Ticks the clock (without frames) until its date-time is at least `until`.
    void TickUntil(const std::string& until) {
        // The text must be a valid date, since the parse result is dereferenced unchecked. With
        // 300 seconds per day, one tick of 0.1 s moves the clock 28.8 game seconds, so it
        // overshoots by less than half a minute and the checks at 05:59 and 06:01 stay on their
        // own side of the hour.
        const DateTime end = *DateTime::Parse(until);
        while (clock->currentDateTime() < end) clock->Tick(0.1f);
    }

    std::optional<TestGame> game;
    SpeechBubbleManager* feed = nullptr;
    Player* player = nullptr;
    ProgressionTutorials* tutorials = nullptr;
    DayCycle* clock = nullptr;
};

// --- one-shot hints -------------------------------------------------------------------------

TEST_F(HintsTest, AHintFiresOnceWhenEitherOfItsFactionsReachesTheThreshold) {
    // Each faction is held against the threshold by itself. Hipster stops at 0.29, just short of
    // 0.3, while Punk lands exactly on 0.3, which is enough to fire.
    tutorials->Hints = {Definition("a", 0.3f, {Faction::Hipster, Faction::Punk})};
    player->AddFame(Faction::Hipster, 0.29f);
    player->AddFame(Faction::Mats, 0.5f);
    EXPECT_TRUE(Cards().empty()) << "below the threshold, and Mats is not watched";
    player->AddFame(Faction::Punk, 0.3f);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0].header, "Hint a");
    EXPECT_TRUE(tutorials->HintData()[0]->hasTriggered);
    player->AddFame(Faction::Hipster, 0.2f);
    EXPECT_EQ(Cards().size(), 1u) << "fired once";

    // Clearing re-arms the hint while both factions are still above 0.3, so endless mode alone is
    // what keeps the next fame change silent.
    tutorials->Clear();
    EXPECT_FALSE(tutorials->HintData()[0]->hasTriggered);
    player->IsEndlessMode = true;
    player->AddFame(Faction::Punk, 0.1f);
    EXPECT_EQ(Cards().size(), 1u) << "never in endless mode";
}

TEST_F(HintsTest, AHintLimitedToAnActWaitsForIt) {
    tutorials->Hints = {Definition("act2", 0.1f, {Faction::Designer}, {"Act2.1"}), Definition("anywhere", 0.1f, {Faction::Designer})};
    player->AddFame(Faction::Designer, 0.5f);
    EXPECT_THAT(Texts(), ElementsAre("Text of anywhere"));
    SceneManager::SetActiveScene(SceneManager::CreateScene("Act2.1"));
    // Adding zero fame to an unrelated faction still makes the hints look again. Designer already
    // stands at 0.5, so only the change of the active scene lets the waiting hint through, and the
    // one that fired before does not repeat.
    player->AddFame(Faction::Punk, 0.0f);
    EXPECT_THAT(Texts(), ElementsAre("Text of anywhere", "Text of act2")) << "the first fame change in the act";
}

TEST_F(HintsTest, AHintsCardLastsByTheLengthOfItsText) {
    // The duration is 3 seconds plus 0.13 for each character: 100 characters give 3 + 13 = 16. The
    // last text has three characters in five UTF-8 bytes and must give 3.39; counting bytes would
    // give 3.65.
    struct Case {
        std::string text;
        float seconds;
    } cases[] = {{std::string(100, 'x'), 16.0f}, {"", 3.0f}, {"\xC3\xA9t\xC3\xA9", 3.39f}};
    for (const Case& c : cases) EXPECT_NEAR(ProgressionTutorials::CardDuration(c.text), c.seconds, 1e-4f) << c.text;

    tutorials->Hints = {Definition("long", 0.0f, {Faction::Punk})};
    tutorials->Hints[0].text = std::string(100, 'y');
    player->AddFame(Faction::Punk, 0.01f);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_FLOAT_EQ(Cards()[0].duration, 3.0f * 16.0f) << "a timed card lives three times its duration";
}

TEST_F(HintsTest, RestoringTakesTheSavedStateByGuidAndKeepsHintsTheSaveDoesNotKnow) {
    tutorials->Hints = {Definition("fired", 0.1f, {Faction::Punk}), Definition("new", 0.1f, {Faction::Punk}),
                        Definition("unfired", 0.1f, {Faction::Punk})};
    // The flag is set on purpose before restoring: a hint the save does not list must come back as
    // not fired, instead of keeping what the running game had.
    tutorials->Hints[1].hintData.hasTriggered = true;
    // The saved list is in another order and holds a guid that no hint has. The result follows the
    // order of Hints, and the unknown entry is dropped.
    tutorials->SetHints({{"unfired", false}, {"gone", true}, {"fired", true}});

    std::vector<std::pair<std::string, bool>> state;
    for (const SingleFireNotification* h : tutorials->HintData()) state.emplace_back(h->guid, h->hasTriggered);
    EXPECT_THAT(state, ElementsAre(std::pair<std::string, bool>{"fired", true}, std::pair<std::string, bool>{"new", false},
                                   std::pair<std::string, bool>{"unfired", false}));
    // All three hints are now past their threshold of 0.1, so the restored flag is the only thing
    // that holds back "fired".
    player->AddFame(Faction::Punk, 0.2f);
    EXPECT_THAT(Texts(), ElementsAre("Text of new", "Text of unfired")) << "a hint newer than the save still fires";
}

// Uses a game of its own and not the fixture, whose SetUp empties the very list that is checked
// here.
TEST(HintTemplate, EveryHintHasAStableWellFormedGuidOfItsOwn) {
    TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    const ProgressionTutorials* tutorials = ProgressionTutorials::Instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_FALSE(tutorials->Hints.empty());
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (const ProgressionHintDefinition& h : tutorials->Hints) {
        SCOPED_TRACE(h.title);
        EXPECT_TRUE(std::regex_match(h.hintData.guid, guid)) << h.hintData.guid;
        // A set's insert reports false in `second` when the value is already there, which exposes
        // a guid shared by two hints.
        EXPECT_TRUE(seen.insert(h.hintData.guid).second) << "guid used twice";
        EXPECT_FALSE(h.hintData.hasTriggered);
        EXPECT_FALSE(h.text.empty());
        EXPECT_NE(h.notificationImage, nullptr);
        for (Faction f : h.factions) EXPECT_TRUE(f > Faction::None && f < Faction::End);
    }
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0) << "no hint was given a fresh guid";
}

// --- a scene's fame hints -------------------------------------------------------------------

TEST_F(HintsTest, AFameJumpPastThreeThresholdsShowsThemInThresholdOrder) {
    auto* hinter = GameObject::Create("Hinter")->AddComponent<ProgressionHinter>();
    hinter->hints.factions = {Faction::Punk, Faction::Mats};
    // The hints are added out of order, and two share the threshold 0.3, so the test shows both
    // the sorting and that ties keep the order in which they were added.
    for (auto [fame, name] : std::initializer_list<std::pair<float, const char*>>{{0.5f, "c"}, {0.1f, "a"}, {0.3f, "b1"}, {0.3f, "b2"}, {0.9f, "d"}})
        hinter->hints.hints.push_back({fame, name, std::string("about ") + name, 4.0f, nullptr});
    // The hinter needs this step to start before fame changes, with its factions and hints already
    // filled in.
    game->Step();

    player->AddFame(Faction::Hipster, 0.6f);
    EXPECT_TRUE(Cards().empty()) << "Hipster is not watched";
    // One jump from 0 to 0.6 passes 0.1, 0.3 twice and 0.5, but not 0.9, so four cards appear at
    // once.
    player->AddFame(Faction::Mats, 0.6f);
    EXPECT_THAT(Texts(), ElementsAre("about a", "about b1", "about b2", "about c")) << "equal thresholds keep their order";
    // The hint's 4 seconds are stretched by 2.1 to 8.4, and the card lives three times that, 25.2
    // seconds.
    EXPECT_FLOAT_EQ(Cards()[0].duration, 3.0f * 4.0f * 2.1f);
    player->AddFame(Faction::Punk, 0.9f);
    EXPECT_THAT(Texts(), ElementsAre("about a", "about b1", "about b2", "about c", "about d"));
    player->AddFame(Faction::Punk, 0.1f);
    EXPECT_EQ(Cards().size(), 5u) << "each hint once per visit";
}

// --- news -----------------------------------------------------------------------------------

TEST_F(HintsTest, NewsShowsEveryArticleOnceBeforeANewShuffle) {
    auto* news = OnADay<NewsArticles>("2007-06-03");
    news->title = "Courier";
    news->content = {"one", "two", "three"};
    game->Step();
    const std::vector<std::string> all = news->content;

    // The clock starts at 06:00 on the 3rd, so this covers almost the whole first day.
    TickUntil("2007-06-04 05:59");
    EXPECT_TRUE(Cards().empty()) << "nothing on the first day";
    TickUntil("2007-06-04 06:01");
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0].header, "Courier");
    EXPECT_FLOAT_EQ(Cards()[0].duration, 3.0f * 22.0f);
    // Mornings of the 4th, 5th and 6th give one article each. Their order is shuffled, so only the
    // set of texts can be compared, and the list of articles still to come must be used up.
    TickUntil("2007-06-06 06:01");
    EXPECT_THAT(Texts(), UnorderedElementsAreArray(all)) << "days 2 to 4 show all three";
    EXPECT_TRUE(news->randomizedContent.empty());
    TickUntil("2007-06-07 06:01");
    ASSERT_EQ(Cards().size(), 4u);
    // The new shuffle may begin with any of the three, even the one shown last, so the text is
    // only checked for membership. Taking one of three leaves two.
    EXPECT_THAT(all, ::testing::Contains(Texts()[3]));
    EXPECT_EQ(news->randomizedContent.size(), 2u) << "day 5 began a new shuffle";
}

TEST_F(HintsTest, TheFirstArticleComesTheNextMorningAlsoOverAMonthsEnd) {
    // The next day is reached over the end of a 30-day month, over the end of a year and into the
    // leap day of 2008.
    const std::pair<const char*, const char*> cases[] = {
        {"2007-06-30", "2007-07-01"}, {"2007-12-31", "2008-01-01"}, {"2008-02-28", "2008-02-29"}};
    for (const auto& [start, next] : cases) {
        SCOPED_TRACE(start);
        feed->instances.clear();
        auto* news = OnADay<NewsArticles>(start);
        news->content = {"only"};
        game->Step();
        TickUntil(std::string(next) + " 05:59");
        EXPECT_TRUE(Cards().empty());
        TickUntil(std::string(next) + " 06:01");
        EXPECT_THAT(Texts(), ElementsAre("only"));
        // Removed at once, so that this case's news cannot add cards to the next one. The clock
        // pointer is stale until OnADay sets it again, so it must not be ticked in between.
        Object::DestroyImmediate(news->gameObject());
    }
}

TEST_F(HintsTest, AnActWithoutTheIntroductionShowsTheShortCardAnHourIn) {
    auto* intro = OnADay<ShowIntroductionNotification>("2007-06-03");
    // Two hours after the 06:00 start is 08:00, and the two checks lie a minute on either side of
    // it.
    intro->hoursUntilAppearance = 2;
    game->Step();
    TickUntil("2007-06-03 07:59");
    EXPECT_TRUE(Cards().empty());
    TickUntil("2007-06-03 08:01");
    EXPECT_THAT(Cards(), ElementsAre(Card{"Introduction", "Click the easel to start painting.", 3.0f * 13.0f, true}));

    // Beside the game's introduction the short card never shows.
    Object::DestroyImmediate(intro->gameObject());
    feed->instances.clear();
    // The introductor exists before the short card's first step, so the card finds it when it
    // starts. Ticking a full day on shows that the card is suppressed and not merely late.
    GameObject::Create("Introductor")->AddComponent<GameIntroductor>();
    OnADay<ShowIntroductionNotification>("2007-06-03");
    game->Step();
    TickUntil("2007-06-04 06:00");
    EXPECT_TRUE(Cards().empty());
}

} // namespace
} // namespace bm::test
