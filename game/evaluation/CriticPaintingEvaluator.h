#pragma once
// CriticPaintingEvaluator: the written verdict of a special visitor on one painting: the
// newspaper review (TheCriticEvaluator) or a patron's letter (the four PatronLetterEvaluator
// kinds). Each fills its text template from the painting's score.
//
//   auto critic = CriticPaintingEvaluator::LoadCritic("TheCritic", "en-gb", "en-gb");
//   if (critic) text = critic.value()->CalculateDialogue(score);
//
// Assets live in "CES_scriptables/<language>/<name>.json": {"type": <class>, <field>: value,
// ...}; a field left out keeps the class's default text. Templates use {0}, {1}, ... slots;
// a slot with no value, or a brace that opens none, stays as written. Random picks go through
// the seeded Random, in the order the template's slots are listed in CalculateDialogue.

#include "engine/core/Status.h"
#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bm {

class CriticPaintingEvaluator {
public:
    static constexpr const char* ResourceFolder = "CES_scriptables/";

    // The display names of the 25 colour indices, in index order.
    std::vector<std::string> colorNames;

    CriticPaintingEvaluator();
    virtual ~CriticPaintingEvaluator();

    virtual std::string CalculateDialogue(const PaintingScore& score) const = 0;
    // colorNames[index], or "" outside it.
    virtual std::string GetColorName(int32_t index) const;
    // The registered class name ("TheCriticEvaluator", ...).
    virtual std::string_view ClassName() const = 0;

    // A uniformly chosen line; none for an empty array.
    static std::optional<std::string> RandomLine(const std::vector<std::string>& lines);
    // The index of the largest share from index 0 on; a later one wins only when strictly
    // greater. 0 for no shares.
    static int32_t MostUsedColorIndex(const std::vector<float>& colorDominance);
    // The index of the smallest share, found the same way.
    static int32_t LeastUsedColorIndex(const std::vector<float>& colorDominance);
    std::string MostUsedColorName(const std::vector<float>& colorDominance) const;
    std::string LeastUsedColorName(const std::vector<float>& colorDominance) const;
    // `format` with each "{N}" replaced by slots[N]; anything else is copied as it stands.
    static std::string FillSlots(std::string_view format, const std::vector<std::string>& slots);
    // The painting's name, or `fallback` when it has none.
    static std::string NameOr(const PaintingScore& score, const std::string& fallback);

    // A new evaluator of the registered class `name` with its default texts; null if unknown.
    static std::unique_ptr<CriticPaintingEvaluator> Create(std::string_view className);
    // Parses an asset's text; `file` names it in errors (unknown class or key, wrong types).
    static Result<std::shared_ptr<CriticPaintingEvaluator>> Parse(std::string_view text, const std::string& file);
    // The asset at the resource path ("CES_scriptables/en-gb/TheCritic").
    static Result<std::shared_ptr<CriticPaintingEvaluator>> Load(const std::string& resourcePath);
    // The asset `name` of the language `languageKey`; when that language has none, the
    // primary language's asset, with a warning. An error when neither loads.
    static Result<std::shared_ptr<CriticPaintingEvaluator>> LoadCritic(const std::string& name, const std::string& languageKey,
                                                                       const std::string& primaryKey);

protected:
    // The asset keys of this class and where they are stored.
    struct Field {
        std::string_view name;
        std::variant<std::string*, std::vector<std::string>*> target;
    };
    virtual std::vector<Field> Fields() = 0;
};

// The shared shape of the four patrons' letters: {0} the painting's name, {1} its most used
// colour, {2} `effective` for a painting made in under 30 seconds, otherwise `patient`.
class PatronLetterEvaluator : public CriticPaintingEvaluator {
public:
    std::string dialogue;
    std::string fallbackPaintingName = "Untitled";
    std::string effective;
    std::string patient;

    std::string CalculateDialogue(const PaintingScore& score) const override;

protected:
    std::vector<Field> Fields() override;
};

class AristocratEvaluator : public PatronLetterEvaluator {
public:
    AristocratEvaluator();
    std::string_view ClassName() const override { return "AristocratEvaluator"; }
};

class DesignerEvaluator : public PatronLetterEvaluator {
public:
    DesignerEvaluator();
    std::string_view ClassName() const override { return "DesignerEvaluator"; }
};

class ExpressionistEvaluator : public PatronLetterEvaluator {
public:
    ExpressionistEvaluator();
    std::string_view ClassName() const override { return "ExpressionistEvaluator"; }
};

class MinimalistEvaluator : public PatronLetterEvaluator {
public:
    MinimalistEvaluator();
    std::string_view ClassName() const override { return "MinimalistEvaluator"; }
};

// The newspaper review: twelve slots, most of them random sentence parts.
class TheCriticEvaluator : public CriticPaintingEvaluator {
public:
    std::vector<std::string> theUseOf; // one sentence per colour family, not random
    std::vector<std::string> titleNames;
    std::vector<std::string> withAPassionFor;
    std::vector<std::string> iEmbracedTheAirOf;
    std::vector<std::string> approachedThePiece;
    std::vector<std::string> usheredInASenseOf;
    std::vector<std::string> remindedMeOf;
    std::string dialogue;
    std::string fallbackPaintingName = "Untitled";
    std::string struckWithCraftsmanship = "the craftsmanship.";
    std::string struckWithEnergy = "the energy.";
    std::string extraFallbackPaintingName = "the piece";

    TheCriticEvaluator();
    std::string CalculateDialogue(const PaintingScore& score) const override;
    std::string_view ClassName() const override { return "TheCriticEvaluator"; }
    // The colour family's sentence for a colour index: max(index - 1, 0) / 3.
    static int32_t ColorFamily(int32_t colorIndex);

protected:
    std::vector<Field> Fields() override;
};

} // namespace bm
