#pragma once
// CustomerPaintingEvaluator: a customer's taste. Given a painting's score and the player's
// fame with the customer's faction, it decides whether the customer wants to buy, what the
// customer says, the bid before the persona's adjustments and the fame a sale would earn.
//
//   auto taste = CustomerPaintingEvaluator::LoadTaste("StrokePleb", "en-gb", "en-gb");
//   CustomerPaintingEvaluator::EvaluationResult r = taste->Evaluate(score, fame);
//
// Each taste is a subclass with its own thresholds and colour groups (the seven kinds and
// their members); its spoken lines come from a data asset, one per language, under
// "CES_scriptables/<language>/<name>":
//   {"type": "StevePaintingEvaluator", "buyLines": ["..."], "notOriginalLines": ["..."], ...}
// The keys besides "type" are "buyLines" and the line arrays of that class (LineArrays);
// an array left out is empty. Loading refuses a whole asset with an unknown type or key.
//
// Evaluate: every failed criterion adds one line from its array (CheckCriteria, in order).
// With none failed the customer buys: a line from buyLines, fameGain from the painting
// time, bid = ceiling(basePrice × (1 + 0.1 × GetCriteriaBonus)). Otherwise the customer
// refuses with one of the reasons' lines, bid and fameGain 0. PostEvaluate then applies
// the taste's exceptions (single colour, fame, complementary colours); a refusal there
// also takes back the fame gain, so a refusal never carries one.
// Arithmetic is single precision; random choices use the game's Random (main thread).

#include "engine/core/Status.h"
#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class CustomerPaintingEvaluator {
public:
    static constexpr int32_t ColorIndex_White = 0;
    static constexpr int32_t ColorIndex_Black = 1;
    static constexpr int32_t ColorIndex_Gray = 2;
    static constexpr int32_t ColorIndex_LightGray = 3;
    static constexpr int32_t ColorIndex_DarkBrown = 4;
    static constexpr int32_t ColorIndex_Brown = 5;
    static constexpr int32_t ColorIndex_LightBrown = 6;
    static constexpr int32_t ColorIndex_DarkRed = 7;
    static constexpr int32_t ColorIndex_Red = 8;
    static constexpr int32_t ColorIndex_Pink = 9;
    static constexpr int32_t ColorIndex_Orange = 10;
    static constexpr int32_t ColorIndex_DarkYellow = 11;
    static constexpr int32_t ColorIndex_Yellow = 12;
    static constexpr int32_t ColorIndex_DarkGreen = 13;
    static constexpr int32_t ColorIndex_Green = 14;
    static constexpr int32_t ColorIndex_LightGreen = 15;
    static constexpr int32_t ColorIndex_DarkBlue = 16;
    static constexpr int32_t ColorIndex_Blue = 17;
    static constexpr int32_t ColorIndex_LightBlue = 18;
    static constexpr int32_t ColorIndex_DarkPurple = 19;
    static constexpr int32_t ColorIndex_Purple = 20;
    static constexpr int32_t ColorIndex_LightPurple = 21;
    static constexpr int32_t ColorIndex_DarkMagenta = 22;
    static constexpr int32_t ColorIndex_Magenta = 23;
    static constexpr int32_t ColorIndex_LightMagenta = 24;

    static constexpr const char* ResourceFolder = "CES_scriptables/";
    static constexpr const char* BuyLinesName = "buyLines";

    // One verdict; made per evaluation, owned by the caller.
    struct EvaluationResult {
        bool buying = false;
        std::optional<std::string> dialogue; // none when the chosen line array was empty
        int32_t bid = 0;                     // before the persona's adjustments
        float fameGain = 0;                  // fame with the customer's faction from a sale
        std::string lineArray;               // the array `dialogue` was chosen from (tools, tests)
    };

    // A failed criterion: the name of its line array and the line picked from it.
    struct Reason {
        std::string_view array;
        std::optional<std::string> line;
    };

    // A line array of a taste by name.
    struct LineArray {
        std::string_view name;
        std::vector<std::string>* lines;
    };

    virtual ~CustomerPaintingEvaluator() = default;

    std::vector<std::string> buyLines;
    // The registered class ("StevePaintingEvaluator"), set by CreateClass.
    std::string className;
    // The asset's name ("StrokePleb"); empty for a taste made in code.
    std::string assetName;

    EvaluationResult Evaluate(const PaintingScore& score, float fame) const;

    // The taste's own line arrays, in the order its criteria and exceptions use them.
    virtual std::vector<LineArray> LineArrays() = 0;
    // The lines of `array` ("buyLines" or one of LineArrays); null when the taste has none such.
    const std::vector<std::string>* FindLines(std::string_view array) const;

    // --- shared operations ---------------------------------------------------------------
    // A uniformly chosen line, or none for an empty array.
    static std::optional<std::string> RandomLine(const std::vector<std::string>& lines);
    // The single-precision sum of colorDominance at `indices` (missing entries count 0).
    static float SumColorDominances(const PaintingScore& score, std::span<const int32_t> indices);
    // True when one colorDominance entry is exactly 1.
    static bool IsSingleColor(const PaintingScore& score);
    // The smallest whole bid not below `value` (single precision), kept inside 32 bits.
    static int32_t CeilBid(float value);

    // --- classes and assets --------------------------------------------------------------
    using Factory = std::function<std::unique_ptr<CustomerPaintingEvaluator>()>;
    // Called once per taste class at static initialisation (BM_REGISTER_TASTE).
    static bool RegisterClass(std::string name, Factory factory);
    // A new taste of the class, without lines; null for an unknown class.
    static std::unique_ptr<CustomerPaintingEvaluator> CreateClass(std::string_view name);
    // Every registered class name, sorted.
    static std::vector<std::string> ClassNames();

    // Parses an asset's text (see the header comment); `file` names it in errors.
    static Result<std::shared_ptr<CustomerPaintingEvaluator>> Parse(std::string_view text, const std::string& file);
    // The asset at the resource path ("CES_scriptables/en-gb/StrokePleb"); an error when it
    // is missing or bad.
    static Result<std::shared_ptr<CustomerPaintingEvaluator>> Load(const std::string& resourcePath);
    // The taste asset `name` of the language `languageKey`; when that language has none, the
    // primary language's asset, with a warning. An error when neither loads.
    static Result<std::shared_ptr<CustomerPaintingEvaluator>> LoadTaste(const std::string& name, const std::string& languageKey,
                                                                         const std::string& primaryKey);

    // --- the steps of Evaluate, in slot order -----------------------------------------------
    // The taste's exceptions applied to the result of the criteria.
    virtual EvaluationResult PostEvaluate(EvaluationResult result, const PaintingScore& score, float fame) const = 0;
    // The failed criteria's reasons, in the order of the criteria (each picks its line).
    virtual std::vector<Reason> CheckCriteria(const PaintingScore& score) const = 0;
    // Mean distance of the tested measures from their thresholds, 0..1.
    virtual float GetCriteriaBonus(const PaintingScore& score) const = 0;

protected:

    // A reason for the array `name`, with a line picked from `lines`.
    static Reason Because(std::string_view name, const std::vector<std::string>& lines);
    // Sets the result's dialogue to a line of `lines` and records the array's name.
    static void Say(EvaluationResult& result, std::string_view name, const std::vector<std::string>& lines);
    // Turns the result into a refusal said from `lines`: not buying and no fame gain; the bid stays.
    static void Refuse(EvaluationResult& result, std::string_view name, const std::vector<std::string>& lines);
};

} // namespace bm

// Registers a taste class under its own name; in the class's .cpp.
#define BM_REGISTER_TASTE(T)                                                                              \
    static const bool bmTasteRegistered_##T =                                                             \
        ::bm::CustomerPaintingEvaluator::RegisterClass(#T, [] { return std::make_unique<T>(); })
