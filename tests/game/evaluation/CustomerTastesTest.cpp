// The customer tastes: the shared procedure, the seven kinds' exceptions, every member on an
// untouched canvas, and the taste assets' format and language fallback.

#include "engine/core/Random.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bm {
namespace {

using C = ColorIndex;
using TasteVerdict = CustomerPaintingEvaluator::EvaluationResult;

std::vector<float> TasteShares(std::map<int, float> shares) {
    std::vector<float> d(C::Count, 0.0f);
    for (auto [index, share] : shares) d[static_cast<size_t>(index)] = share;
    return d;
}

// An evaluated untouched canvas: one white island, no strokes.
PaintingScore WhiteCanvas(float originality, float timeSpent) {
    PaintingScore s;
    s.valid = true;
    s.originality = originality;
    s.colorComplexity = 0.01f;
    s.timeSpent = timeSpent;
    s.basePrice = timeSpent / 1.5f;
    s.colorDominance = TasteShares({{C::White, 1.0f}});
    return s;
}

TasteVerdict Judge(const std::string& taste, const PaintingScore& score, float fame) {
    auto evaluator = CustomerPaintingEvaluator::CreateClass(taste);
    EXPECT_NE(evaluator, nullptr) << taste;
    return evaluator ? evaluator->Evaluate(score, fame) : TasteVerdict{};
}

struct ExpectedVerdict {
    bool buying;
    const char* lineArray;
    int32_t bid;
    bool gainsFame;
};

void ExpectVerdict(const TasteVerdict& r, const ExpectedVerdict& v, const std::string& what) {
    EXPECT_EQ(r.buying, v.buying) << what;
    EXPECT_EQ(r.lineArray, v.lineArray) << what;
    EXPECT_EQ(r.bid, v.bid) << what;
    if (v.gainsFame) EXPECT_GT(r.fameGain, 0.0f) << what;
    else EXPECT_EQ(r.fameGain, 0.0f) << what;
}

TEST(CustomerTastes, EveryMemberIsRegistered) {
    const std::vector<std::string> members = {
        "Vuze", "Felix", "Max", "Roruda", "Vladimir", "Frank", "Fredrik", "Giorgio", "Kevin", "Don",
        "Veza", "Claude", "Renaud", "Robert", "Vincent", "Catherine", "Elizabeth", "Reduz", "Mary", "Victoria",
        "George", "Steve", "Cynth", "Maggie", "Benjamin"};
    std::vector<std::string> expected;
    for (const std::string& m : members) expected.push_back(m + "PaintingEvaluator");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(CustomerPaintingEvaluator::ClassNames(), expected);
    EXPECT_EQ(CustomerPaintingEvaluator::CreateClass("VazPaintingEvaluator"), nullptr);
}

// An untouched white canvas (originality 0.5, 60 s, base price 40) at fame 0 and at fame 1.
TEST(CustomerTastes, UntouchedWhiteCanvasPerKind) {
    struct Case {
        const char* taste;
        ExpectedVerdict atFame0, atFame1;
    };
    const ExpectedVerdict lively{false, "singleColor", 0, false}, livelyFamous{true, "famous", 303, false};
    // Kind 2 meets every criterion of a white canvas (no strokes is no stroke criterion): the
    // bid of 42 stays while the exceptions refuse it.
    const ExpectedVerdict steady{false, "singleColor", 42, false}, steadyFamous{true, "famous", 342, false};
    const ExpectedVerdict refined{false, "singleColorCanvas", 0, false}, refinedFamous{true, "isFamous", 300, false};
    // Kind 3 buys a single colour of originality above 0.45 at the bid computed before; the
    // others pass every criterion: bonus (0.05 + 0.14 + 0.2 + D) / 4 raises 40 to 41.
    const ExpectedVerdict sparseBuys{true, "singleColor", 41, true}, sparseFamous{true, "famous", 341, true};
    const ExpectedVerdict temperate{false, "singleColorCanvas", 0, false}, vivid{false, "singleColorLines", 0, false};
    const Case cases[] = {
        {"VuzePaintingEvaluator", lively, livelyFamous},
        {"FelixPaintingEvaluator", lively, livelyFamous},
        {"MaxPaintingEvaluator", lively, livelyFamous},
        {"RorudaPaintingEvaluator", lively, livelyFamous},
        {"VladimirPaintingEvaluator", lively, livelyFamous},
        {"FrankPaintingEvaluator", steady, steadyFamous},
        {"FredrikPaintingEvaluator", steady, steadyFamous},
        {"GiorgioPaintingEvaluator", steady, steadyFamous},
        {"KevinPaintingEvaluator", steady, steadyFamous},
        {"DonPaintingEvaluator", steady, steadyFamous},
        // Veza dislikes the neutrals, white among them: that criterion fails, so the bid is 0.
        {"VezaPaintingEvaluator", {true, "singleColor", 0, false}, {true, "famous", 300, false}},
        {"ClaudePaintingEvaluator", sparseBuys, sparseFamous},
        {"RenaudPaintingEvaluator", sparseBuys, sparseFamous},
        {"RobertPaintingEvaluator", sparseBuys, sparseFamous},
        {"VincentPaintingEvaluator", sparseBuys, sparseFamous},
        {"CatherinePaintingEvaluator", refined, refinedFamous},
        {"ElizabethPaintingEvaluator", refined, refinedFamous},
        {"ReduzPaintingEvaluator", refined, refinedFamous},
        {"MaryPaintingEvaluator", refined, refinedFamous},
        {"VictoriaPaintingEvaluator", refined, refinedFamous},
        {"GeorgePaintingEvaluator", temperate, temperate},
        {"StevePaintingEvaluator", temperate, temperate},
        {"CynthPaintingEvaluator", vivid, vivid},
        {"MaggiePaintingEvaluator", vivid, vivid},
        {"BenjaminPaintingEvaluator", {false, "singleColorCanvas", 0, false}, {false, "singleColorCanvas", 0, false}},
    };
    const PaintingScore white = WhiteCanvas(0.5f, 60.0f);
    for (const Case& c : cases) {
        ExpectVerdict(Judge(c.taste, white, 0.0f), c.atFame0, std::string(c.taste) + " at fame 0");
        ExpectVerdict(Judge(c.taste, white, 1.0f), c.atFame1, std::string(c.taste) + " at fame 1");
    }
    // Too little time at the easel undoes kind 3's single-colour purchase (T is 8 to 12 s).
    for (const char* taste : {"VezaPaintingEvaluator", "ClaudePaintingEvaluator", "RobertPaintingEvaluator"}) {
        const TasteVerdict r = Judge(taste, WhiteCanvas(0.5f, 5.0f), 0.0f);
        EXPECT_FALSE(r.buying) << taste;
        EXPECT_EQ(r.lineArray, "spentTooLittleTime") << taste;
        EXPECT_EQ(r.fameGain, 0.0f) << taste;
    }
    // The float nearest 0.45 meets "not below 0.45" in single precision, but widened to double
    // it is not above 0.45: Claude buys on his criteria and says a buy line, not the single-colour one.
    const TasteVerdict edge = Judge("ClaudePaintingEvaluator", WhiteCanvas(0.45f, 60.0f), 0.0f);
    EXPECT_TRUE(edge.buying);
    EXPECT_EQ(edge.lineArray, "buyLines");
}

TEST(CustomerTastes, KindExceptionsAndBids) {
    // A calm, varied painting in white and blue that a kind-2 customer likes.
    PaintingScore calm;
    calm.valid = true;
    calm.originality = 0.5f;
    calm.colorComplexity = 0.3f;
    calm.brushVelocity = 0.3f;
    calm.brushStrokes = 0.5f;
    calm.timeSpent = 60.0f;
    calm.basePrice = 40.0f;
    calm.colorDominance = TasteShares({{C::White, 0.5f}, {C::Blue, 0.5f}});
    PaintingScore noStrokes = calm;
    noStrokes.brushStrokes = 0.0f;
    PaintingScore fewStrokes = calm;
    fewStrokes.brushStrokes = 0.01f;

    // Not original and not single-coloured: refused by every criterion-minded customer.
    PaintingScore dull = calm;
    dull.originality = 0.0f;
    dull.colorComplexity = 0.5f;
    dull.colorDominance = TasteShares({{C::White, 0.5f}, {C::Black, 0.5f}});

    // Exactly on Benjamin's thresholds: bonus 0, so the bid is the base price.
    PaintingScore onThresholds;
    onThresholds.valid = true;
    onThresholds.originality = 0.2f;
    onThresholds.timeSpent = 150.0f;
    onThresholds.basePrice = 100.0f;
    onThresholds.colorDominance = TasteShares({{C::White, 0.85f}, {C::Pink, 0.15f}});
    PaintingScore complementary = onThresholds;
    complementary.complementaryColor = 1.0f;

    // Kind 3 compares its disliked share in double precision: the float nearest 0.2 is above 0.2.
    PaintingScore fifthWhite = calm;
    fifthWhite.colorComplexity = 0.1f;
    fifthWhite.brushStrokes = 0.1f;
    fifthWhite.colorDominance = TasteShares({{C::White, 0.2f}, {C::Blue, 0.8f}});

    struct Case {
        const char* what;
        const char* taste;
        const PaintingScore& score;
        float fame;
        ExpectedVerdict expected;
    };
    const Case cases[] = {
        {"bid of 100", "BenjaminPaintingEvaluator", onThresholds, 0.0f, {true, "buyLines", 100, true}},
        {"100 x 1.2 in single precision", "BenjaminPaintingEvaluator", complementary, 0.0f, {true, "buyLines", 121, true}},
        {"Benjamin at fame 0.39", "BenjaminPaintingEvaluator", onThresholds, 0.39f, {true, "buyLines", 100, true}},
        {"Benjamin at fame 0.4", "BenjaminPaintingEvaluator", onThresholds, 0.4f, {false, "tooFamous", 0, false}},
        {"kind 1 famous but disliking", "VuzePaintingEvaluator", dull, 1.0f, {true, "famous", 303, false}},
        {"kind 1 disliking", "VuzePaintingEvaluator", dull, 0.99f, {false, "notOriginal", 0, false}},
        {"kind 5 refusal still bids", "GeorgePaintingEvaluator", dull, 0.0f, {false, "notOriginalLines", 10, false}},
        {"kind 5 ignores fame", "StevePaintingEvaluator", dull, 1.0f, {false, "notOriginalLines", 10, false}},
        {"kind 6 refusal still bids", "CynthPaintingEvaluator", dull, 0.0f, {false, "notOriginalLines", 5, false}},
        {"kind 2 likes it", "FrankPaintingEvaluator", calm, 0.0f, {true, "buyLines", 42, true}},
        {"kind 2 zero strokes", "FrankPaintingEvaluator", noStrokes, 0.0f, {false, "zeroStrokes", 42, false}},
        {"kind 2 few strokes", "FrankPaintingEvaluator", fewStrokes, 0.0f, {false, "tooFewStrokes", 0, false}},
        {"kind 3 double comparison", "VezaPaintingEvaluator", fifthWhite, 0.0f, {false, "dislikedColors", 0, false}},
        {"kind 4 no strokes", "CatherinePaintingEvaluator", noStrokes, 0.0f, {false, "noBrushStrokes", 0, false}},
    };
    for (const Case& c : cases) ExpectVerdict(Judge(c.taste, c.score, c.fame), c.expected, c.what);
}

// A taste whose every criterion is met, with a bonus the test sets: the shared procedure alone.
class FixedBonusTaste : public CustomerPaintingEvaluator {
public:
    float bonus = 0;
    std::vector<LineArray> LineArrays() override { return {}; }
    std::vector<Reason> CheckCriteria(const PaintingScore&) const override { return {}; }
    float GetCriteriaBonus(const PaintingScore&) const override { return bonus; }
    EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore&, float) const override { return result; }
};

TEST(CustomerTastes, BidAndFameGainOfAPurchase) {
    struct Case {
        float bonus, basePrice, timeSpent;
        int32_t bid;
        float fameGain;
    };
    const Case cases[] = {
        {0.0f, 99.5f, 0.0f, 100, 0.005f},  // ceiling of the base price; least fame for no time
        {1.0f, 30.0f, 400.0f, 33, 0.1f},   // ceiling of 1.1 x the base price; most fame from 400 s
        {0.5f, 20.0f, 200.0f, 21, 0.0525f},
        {0.0f, 20.0f, 1000.0f, 20, 0.1f},  // the painting time counts up to 400 s
    };
    FixedBonusTaste taste;
    taste.buyLines = {"Sold."};
    for (const Case& c : cases) {
        taste.bonus = c.bonus;
        PaintingScore s;
        s.basePrice = c.basePrice;
        s.timeSpent = c.timeSpent;
        const TasteVerdict r = taste.Evaluate(s, 0.0f);
        EXPECT_TRUE(r.buying);
        EXPECT_EQ(r.dialogue, "Sold.");
        EXPECT_EQ(r.bid, c.bid) << c.bonus << " " << c.basePrice;
        EXPECT_FLOAT_EQ(r.fameGain, c.fameGain) << c.timeSpent;
    }
}

TEST(CustomerTastes, RefusalSaysOneOfTheFailedCriteriaLines) {
    auto taste = CustomerPaintingEvaluator::Parse(
        R"({"type": "VuzePaintingEvaluator", "buyLines": ["Yes."], "notOriginal": ["Seen it."],
            "notComplexEnough": ["Too plain."], "lacksBrushVelocity": []})",
        "test");
    ASSERT_TRUE(taste.ok()) << taste.message();
    PaintingScore s;
    s.colorDominance = TasteShares({{C::White, 0.5f}, {C::Black, 0.5f}});
    std::map<std::string, int> said;
    Random::InitState(3);
    for (int i = 0; i < 300; ++i) {
        const TasteVerdict r = taste.value()->Evaluate(s, 0.0f);
        ASSERT_FALSE(r.buying);
        said[r.lineArray + ":" + r.dialogue.value_or("<none>")]++;
    }
    // Original, complex, velocity failed (the last with an empty array, so nothing is said);
    // Colour18 is 0.5 and the blues 0, so those two criteria pass.
    EXPECT_EQ(said.size(), 3u);
    EXPECT_GT(said["notOriginal:Seen it."], 0);
    EXPECT_GT(said["notComplexEnough:Too plain."], 0);
    EXPECT_GT(said["lacksBrushVelocity:<none>"], 0);
}

TEST(CustomerTastes, AssetParsingRefusesWhole) {
    const char* bad[] = {
        "[1, 2]",
        R"({"buyLines": ["a"]})",
        R"({"type": "NobodyPaintingEvaluator", "buyLines": ["a"]})",
        R"({"type": "StevePaintingEvaluator", "famous": ["Steve has no such array"]})",
        R"({"type": "StevePaintingEvaluator", "buyLines": "not an array"})",
        R"({"type": "StevePaintingEvaluator", "buyLines": ["a", 3]})",
    };
    for (const char* text : bad) EXPECT_FALSE(CustomerPaintingEvaluator::Parse(text, "bad.json").ok()) << text;
    auto good = CustomerPaintingEvaluator::Parse(R"({"type": "StevePaintingEvaluator", "tooHastyLines": ["Slow down."]})", "good");
    ASSERT_TRUE(good.ok()) << good.message();
    EXPECT_EQ(good.value()->className, "StevePaintingEvaluator");
    ASSERT_NE(good.value()->FindLines("tooHastyLines"), nullptr);
    EXPECT_EQ(*good.value()->FindLines("tooHastyLines"), std::vector<std::string>{"Slow down."});
    EXPECT_TRUE(good.value()->FindLines("badColorsLines")->empty());
    EXPECT_EQ(good.value()->FindLines("famous"), nullptr);
}

class TasteAssets : public test::EngineFixture {};

TEST_F(TasteAssets, MissingLanguageFallsBackToThePrimaryWithAWarning) {
    WriteAsset("resources/CES_scriptables/en-gb/Plain.json", R"({"type": "GeorgePaintingEvaluator", "buyLines": ["Lovely."]})");
    WriteAsset("resources/CES_scriptables/de-de/Plain.json", R"({"type": "GeorgePaintingEvaluator", "buyLines": ["Schön."]})");

    auto own = CustomerPaintingEvaluator::LoadTaste("Plain", "de-de", "en-gb");
    ASSERT_TRUE(own.ok()) << own.message();
    EXPECT_EQ(own.value()->buyLines, std::vector<std::string>{"Schön."});
    EXPECT_EQ(own.value()->assetName, "Plain");
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);

    auto fallback = CustomerPaintingEvaluator::LoadTaste("Plain", "fr-fr", "en-gb");
    ASSERT_TRUE(fallback.ok()) << fallback.message();
    EXPECT_EQ(fallback.value()->buyLines, std::vector<std::string>{"Lovely."});
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "fr-fr"));

    EXPECT_FALSE(CustomerPaintingEvaluator::LoadTaste("Nobody", "fr-fr", "en-gb").ok());
    EXPECT_FALSE(CustomerPaintingEvaluator::LoadTaste("../Plain", "en-gb", "en-gb").ok());
}

} // namespace
} // namespace bm
