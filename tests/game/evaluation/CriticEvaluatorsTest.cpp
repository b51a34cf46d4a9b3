// The critics' verdicts: the patrons' letters and the newspaper review filled from a score,
// their colour picks, and the critic assets' format, shipped texts and language fallback.

#include "engine/runtime/Engine.h"
#include "engine/core/Random.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/CriticPaintingEvaluator.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bm {
namespace {

using C = ColorIndex;

PaintingScore CriticScore(std::map<int, float> shares, std::string name = "", float timeSpent = 60, float brushVelocity = 0.2f) {
    PaintingScore s;
    s.valid = true;
    s.name = std::move(name);
    s.timeSpent = timeSpent;
    s.brushVelocity = brushVelocity;
    s.colorDominance.assign(C::Count, 0.0f);
    for (auto [index, share] : shares) s.colorDominance[static_cast<size_t>(index)] = share;
    return s;
}

// A review whose random parts are single choices, so the whole text can be compared.
TheCriticEvaluator PlainReview() {
    TheCriticEvaluator review;
    // One entry per list leaves the random pick a single outcome, so no seed is needed before
    // comparing the text.
    review.titleNames = {"HEADLINE"};
    review.withAPassionFor = {"P"};
    review.iEmbracedTheAirOf = {"A"};
    review.approachedThePiece = {"J"};
    review.usheredInASenseOf = {"S"};
    review.remindedMeOf = {"R"};
    // The bars keep neighbouring slots apart, so a value that lands in the wrong slot shows in the
    // comparison.
    review.dialogue = "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}";
    return review;
}

// Slot 7 takes the least used colour and slot 8 the most used one. An empty name is written two
// ways: "Untitled" in slot 1 but "the piece" in slot 11, while a given name fills both.
TEST(CriticEvaluators, ReviewFillsItsTwelveSlotsFromTheScore) {
    TheCriticEvaluator review = PlainReview();
    // Mostly white; black is used, so the least used colour is the first one missing: grey.
    EXPECT_EQ(review.CalculateDialogue(CriticScore({{C::White, 0.8f}, {C::Black, 0.2f}})),
              "HEADLINE|Untitled|P|A|the craftsmanship.|J|S|grey|alabaster|R|"
              "gray tones depict the dullness of life but also the variety it offers.|the piece");
    // White and dark red are used, so black is the first colour with share 0 and slot 7 reads
    // "ebony". Raising the velocity from 0.2 to 0.5 turns slot 4 from craftsmanship to energy.
    EXPECT_EQ(review.CalculateDialogue(CriticScore({{C::DarkRed, 0.6f}, {C::White, 0.4f}}, "Dawn", 60, 0.5f)),
              "HEADLINE|Dawn|P|A|the energy.|J|S|ebony|burgundy|R|"
              "red brilliantly expresses a strong rage against the machine.|Dawn");
}

TEST(CriticEvaluators, ColourFamiliesAndTies) {
    struct Case {
        int index;
        int family;
    };
    // Two colours from each of the eight families, numbered 0 to 7; the family decides which
    // sentence the review puts in slot 10.
    const Case cases[] = {{C::White, 0},     {C::LightGray, 0}, {C::DarkBrown, 1}, {C::LightBrown, 1}, {C::DarkRed, 2},
                          {C::Pink, 2},      {C::Orange, 3},    {C::Yellow, 3},    {C::DarkGreen, 4},  {C::LightGreen, 4},
                          {C::DarkBlue, 5},  {C::LightBlue, 5}, {C::DarkPurple, 6}, {C::LightPurple, 6}, {C::DarkMagenta, 7},
                          {C::LightMagenta, 7}};
    for (const Case& c : cases) EXPECT_EQ(TheCriticEvaluator::ColorFamily(c.index), c.family) << c.index;

    // Equal largest shares name the lower index; equal smallest ones too.
    const PaintingScore tie = CriticScore({{C::Red, 0.5f}, {C::Green, 0.5f}});
    // Red and green tie at 0.5 and red wins. All the other colours tie at 0, and white, index 0,
    // wins there as "alabaster".
    TheCriticEvaluator review;
    EXPECT_EQ(review.MostUsedColorName(tie.colorDominance), "red");
    EXPECT_EQ(review.LeastUsedColorName(tie.colorDominance), "alabaster");
    // A provisional score has no shares: index 0, and a name table too short gives "".
    EXPECT_EQ(CriticPaintingEvaluator::MostUsedColorIndex({}), 0);
    // Three names cover indices 0 to 2 only, and magenta lies beyond them, so the lookup has to
    // check the list's length.
    review.colorNames.resize(3);
    EXPECT_EQ(review.MostUsedColorName(CriticScore({{C::Magenta, 1.0f}}).colorDominance), "");
}

// Each letter chooses between a line for quick work and one for patient work by the painting time.
// The cases sit on both sides of the limit: 29.9 seconds is still quick, exactly 30 is already
// patient.
TEST(CriticEvaluators, LettersNameThePaintingItsColourAndItsPace) {
    struct Case {
        std::unique_ptr<CriticPaintingEvaluator> letter;
        const char* effective;
        const char* patient;
    };
    // Filled by push_back because each case owns its letter through a unique_ptr: the temporaries
    // can be moved in, whereas an initializer list would have to copy them.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<AristocratEvaluator>(), "You're super efficient.", "You put down a lot of time"});
    cases.push_back({std::make_unique<DesignerEvaluator>(), "Even though you created this in a hurry", "You let this piece take"});
    cases.push_back({std::make_unique<ExpressionistEvaluator>(), "you've got the ability", "you let your feelings"});
    cases.push_back({std::make_unique<MinimalistEvaluator>(), "This piece shows how effective", "You patiently let"});
    for (Case& c : cases) {
        const std::string what(c.letter->ClassName());
        // The score has no name, so the letter must fall back to "Untitled" inside its italics
        // tags.
        const std::string quick = c.letter->CalculateDialogue(CriticScore({{C::Orange, 0.7f}}, "", 29.9f));
        EXPECT_NE(quick.find("<i>Untitled</i>"), std::string::npos) << what;
        EXPECT_NE(quick.find("use orange"), std::string::npos) << what;
        EXPECT_NE(quick.find(c.effective), std::string::npos) << what;
        const std::string slow = c.letter->CalculateDialogue(CriticScore({{C::Blue, 0.7f}}, "Tide", 30.0f));
        EXPECT_NE(slow.find("<i>Tide</i>"), std::string::npos) << what;
        EXPECT_NE(slow.find("use sky blue"), std::string::npos) << what;
        EXPECT_NE(slow.find(c.patient), std::string::npos) << what;
        // An opening brace left in the text would mean a slot that was never filled.
        EXPECT_EQ(slow.find('{'), std::string::npos) << what;
    }
}

TEST(CriticEvaluators, SlotsLeaveOtherBracesAsWritten) {
    // Only {0} and {1} have values. A number past the list, a letter, an empty pair and an
    // unclosed brace all stay in the text.
    EXPECT_EQ(CriticPaintingEvaluator::FillSlots("{0} {1} {2} {x} {} {0", {"a", "b"}), "a b {2} {x} {} {0");
    // Doubled braces are no escape here: the inner {0} becomes "a" and the outer pair stays,
    // giving "{a}".
    EXPECT_EQ(CriticPaintingEvaluator::FillSlots("{{0}}", {"a"}), "{a}");
}

TEST(CriticEvaluators, ReviewPicksThroughTheSeededRandom) {
    TheCriticEvaluator review;
    const PaintingScore score = CriticScore({{C::Green, 1.0f}}, "Moss");
    Random::InitState(11);
    const std::string first = review.CalculateDialogue(score);
    // The first review has already drawn from the shared generator, so it must be seeded again for
    // the second to make the same picks.
    Random::InitState(11);
    EXPECT_EQ(review.CalculateDialogue(score), first);
    EXPECT_NE(first.find("green clearly represents"), std::string::npos);
    EXPECT_NE(first.find("All in all Moss is a good effort."), std::string::npos);
}

TEST(CriticEvaluators, AssetParsingRefusesWhole) {
    // One fault per text: a root that is no object, a missing type, an unknown type, a field the
    // class does not have, then wrong value types. The last has one good entry, yet the whole
    // asset is refused.
    const char* bad[] = {
        "[]",
        R"({"dialogue": "x"})",
        R"({"type": "NobodyEvaluator"})",
        R"({"type": "MinimalistEvaluator", "titleNames": ["letters have no titles"]})",
        R"({"type": "MinimalistEvaluator", "dialogue": ["not a text"]})",
        R"({"type": "TheCriticEvaluator", "titleNames": "not an array"})",
        R"({"type": "TheCriticEvaluator", "remindedMeOf": ["a", 1]})",
    };
    for (const char* text : bad) EXPECT_FALSE(CriticPaintingEvaluator::Parse(text, "bad.json").ok()) << text;
    auto good = CriticPaintingEvaluator::Parse(R"({"type": "ExpressionistEvaluator", "patient": "Slowly."})", "good");
    ASSERT_TRUE(good.ok()) << good.message();
    // The type field picks the class to create, which the cast confirms. The pointer is borrowed;
    // good still owns the letter.
    auto* letter = dynamic_cast<ExpressionistEvaluator*>(good.value().get());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->patient, "Slowly.");
    EXPECT_EQ(letter->fallbackPaintingName, "Untitled"); // left out: the default
    EXPECT_EQ(letter->colorNames.size(), 25u);
}

class CriticAssets : public test::EngineFixture {};

TEST_F(CriticAssets, MissingLanguageFallsBackToThePrimaryWithAWarning) {
    WriteAsset("resources/CES_scriptables/en-gb/Letter.json", R"({"type": "MinimalistEvaluator", "patient": "Calm."})");
    WriteAsset("resources/CES_scriptables/sv-se/Letter.json", R"({"type": "MinimalistEvaluator", "patient": "Lugn."})");
    auto own = CriticPaintingEvaluator::LoadCritic("Letter", "sv-se", "en-gb");
    ASSERT_TRUE(own.ok()) << own.message();
    EXPECT_EQ(dynamic_cast<MinimalistEvaluator&>(*own.value()).patient, "Lugn.");
    // Checked before the fallback below, which logs a warning of its own.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);

    auto fallback = CriticPaintingEvaluator::LoadCritic("Letter", "fr-fr", "en-gb");
    ASSERT_TRUE(fallback.ok()) << fallback.message();
    EXPECT_EQ(dynamic_cast<MinimalistEvaluator&>(*fallback.value()).patient, "Calm.");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "fr-fr"));

    EXPECT_FALSE(CriticPaintingEvaluator::LoadCritic("Nobody", "fr-fr", "en-gb").ok());
    // From the sv-se folder this name would lead to the en-gb letter written above, so the refusal
    // is not due to a missing file.
    EXPECT_FALSE(CriticPaintingEvaluator::LoadCritic("../en-gb/Letter", "sv-se", "sv-se").ok());
}

TEST(CriticEvaluators, ShippedCriticsLoadWithoutStrayBrackets) {
    test::TempDir dir;
    // Runs on the source tree's own assets instead of files written by the test, so the engine is
    // started here and shut down at the end by hand.
    ASSERT_TRUE(test::InitEngineOnSourceAssets(dir).ok());
    struct Case {
        const char* asset;
        const char* className;
    };
    const Case cases[] = {{"TheCritic", "TheCriticEvaluator"},
                          {"AristocratLetter", "AristocratEvaluator"},
                          {"DesignerLetter", "DesignerEvaluator"},
                          {"ExpressionistLetter", "ExpressionistEvaluator"},
                          {"MinimalistLetter", "MinimalistEvaluator"}};
    for (const Case& c : cases) {
        auto critic = CriticPaintingEvaluator::LoadCritic(c.asset, "en-gb", "en-gb");
        ASSERT_TRUE(critic.ok()) << critic.message();
        EXPECT_EQ(critic.value()->ClassName(), c.className);
        const std::string text = critic.value()->CalculateDialogue(CriticScore({{C::Yellow, 1.0f}}, "Sun"));
        // The default dialogues in the classes carry these double brackets, so finding them here
        // would suggest that the asset's text had not replaced the default.
        EXPECT_EQ(text.find("[["), std::string::npos) << c.asset;
        EXPECT_EQ(text.find("]]"), std::string::npos) << c.asset;
        EXPECT_NE(text.find("Sun"), std::string::npos) << c.asset;
        EXPECT_NE(text.find("golden"), std::string::npos) << c.asset;
    }
    // The classes keep their own defaults, brackets included.
    EXPECT_TRUE(DesignerEvaluator().dialogue.starts_with("[[<size=28>"));
    EXPECT_TRUE(ExpressionistEvaluator().dialogue.ends_with("</size>]]"));
    Engine::Shutdown();
}

} // namespace
} // namespace bm
