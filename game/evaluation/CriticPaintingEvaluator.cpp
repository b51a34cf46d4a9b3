/*
 * Builds the texts a critic writes about a painting by filling numbered slots in a template with
 * the painting's name, colour words and phrases picked by its scores or at random. A critic starts
 * with the lines set in its constructor; Parse picks the class by the JSON's type and overwrites
 * just the fields the JSON names, through the pointers that Fields hands out. Patron letters share
 * one CalculateDialogue and differ in their strings, while the newspaper review fills slots of its
 * own.
 */
#include "game/evaluation/CriticPaintingEvaluator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace bm {
namespace {

// Entry i names the colour at ColorIndex i, so the order must match that table: index 8, Red,
// gives "red" and index 12, Yellow, gives "golden". Each critic copies the list, so an asset that
// replaces the names changes them for its own critic only.
const std::vector<std::string>& DefaultColorNames() {
    static const std::vector<std::string> names = {
        "alabaster", "ebony", "grey", "dove-grey", "dark brown", "brown", "beige", "burgundy", "red",
        "cerise", "orange", "saffron", "golden", "dark green", "emerald", "lime", "dark teal", "sky blue",
        "baby-blue", "navy blue", "violet", "lilac", "dark magenta", "magenta", "pinkish blue"};
    return names;
}

// A painting made in less time than this is "effective".
constexpr float QuickPaintingSeconds = 30.0f;
// Below this brush velocity the review praises the craftsmanship, from it on the energy.
constexpr float EnergeticBrushVelocity = 0.5f;

// An empty list becomes empty text, so its slot vanishes from the review instead of stopping it.
std::string LineOrEmpty(const std::vector<std::string>& lines) {
    return CriticPaintingEvaluator::RandomLine(lines).value_or("");
}

} // namespace

CriticPaintingEvaluator::CriticPaintingEvaluator() : colorNames(DefaultColorNames()) {}

CriticPaintingEvaluator::~CriticPaintingEvaluator() = default;

// The check uses the list's current size because an asset may supply fewer names than there are
// colours. With 10 names, index 12 gives empty text instead of a read past the end.
std::string CriticPaintingEvaluator::GetColorName(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= colorNames.size()) return "";
    return colorNames[static_cast<size_t>(index)];
}

std::optional<std::string> CriticPaintingEvaluator::RandomLine(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    // The index is valid only while Range leaves its upper bound out; the check above keeps the
    // range from being empty.
    return lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))];
}

// The strict comparison keeps the earliest of equal shares, so {0.4, 0.1, 0.4} gives 0. White and
// the greys compete here, unlike in ComplementaryColors. An empty list also gives 0.
int32_t CriticPaintingEvaluator::MostUsedColorIndex(const std::vector<float>& colorDominance) {
    int32_t best = 0;
    for (size_t i = 1; i < colorDominance.size(); ++i)
        if (colorDominance[i] > colorDominance[static_cast<size_t>(best)]) best = static_cast<int32_t>(i);
    return best;
}

// Colours with no share count too: {0.6, 0, 0.4, 0} gives 1, the first zero, not the smallest
// share above zero.
int32_t CriticPaintingEvaluator::LeastUsedColorIndex(const std::vector<float>& colorDominance) {
    int32_t least = 0;
    for (size_t i = 1; i < colorDominance.size(); ++i)
        if (colorDominance[i] < colorDominance[static_cast<size_t>(least)]) least = static_cast<int32_t>(i);
    return least;
}

std::string CriticPaintingEvaluator::MostUsedColorName(const std::vector<float>& colorDominance) const {
    return GetColorName(MostUsedColorIndex(colorDominance));
}

std::string CriticPaintingEvaluator::LeastUsedColorName(const std::vector<float>& colorDominance) const {
    return GetColorName(LeastUsedColorIndex(colorDominance));
}

// Makes one pass from left to right and never rescans inserted text, so a painting named "{1}"
// appears as typed. A brace that does not open a valid slot is copied unchanged.
std::string CriticPaintingEvaluator::FillSlots(std::string_view format, const std::vector<std::string>& slots) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t end = i + 1;
            size_t index = 0;
            // At most three digits are read, which keeps index at 999 or below. The cast is needed
            // because isdigit is undefined for negative char values, which the bytes of accented
            // letters can be.
            while (end < format.size() && end - i <= 3 && std::isdigit(static_cast<unsigned char>(format[end])))
                index = index * 10 + static_cast<size_t>(format[end++] - '0');
            // Requiring end > i + 1 means at least one digit; otherwise "{}" would pass as slot 0.
            // With three slots, "{2}" is replaced and "{3}" stays in the text. The length test
            // must come before format[end] is read.
            if (end > i + 1 && end < format.size() && format[end] == '}' && index < slots.size()) {
                out += slots[index];
                i = end + 1;
                continue;
            }
        }
        // After a failed match only one character is copied, so the scan resumes right behind the
        // brace: "{{0}" keeps its first brace and still fills slot 0.
        out += format[i++];
    }
    return out;
}

std::string CriticPaintingEvaluator::NameOr(const PaintingScore& score, const std::string& fallback) {
    return score.name.empty() ? fallback : score.name;
}

// Names must match exactly, case included. A new critic class needs its own line here, or Parse
// rejects its assets as unknown.
std::unique_ptr<CriticPaintingEvaluator> CriticPaintingEvaluator::Create(std::string_view className) {
    if (className == "TheCriticEvaluator") return std::make_unique<TheCriticEvaluator>();
    if (className == "AristocratEvaluator") return std::make_unique<AristocratEvaluator>();
    if (className == "DesignerEvaluator") return std::make_unique<DesignerEvaluator>();
    if (className == "ExpressionistEvaluator") return std::make_unique<ExpressionistEvaluator>();
    if (className == "MinimalistEvaluator") return std::make_unique<MinimalistEvaluator>();
    return nullptr;
}

// On an error the critic under construction is dropped, so the caller never receives a half-filled
// one. Fields that the JSON leaves out keep the constructor's text, while an unknown key is an
// error, so a misspelt field cannot silently leave the default in place.
Result<std::shared_ptr<CriticPaintingEvaluator>> CriticPaintingEvaluator::Parse(std::string_view text, const std::string& file) {
    // The false turns parse exceptions off: malformed text comes back as a discarded value, which
    // has to be tested before doc is used.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error(fmt::format("{}: not a JSON object", file));
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) return Status::Error(fmt::format("{}: \"type\" must name a critic class", file));
    std::shared_ptr<CriticPaintingEvaluator> critic = Create(type->get<std::string>());
    if (!critic) return Status::Error(fmt::format("{}: unknown critic class \"{}\"", file, type->get<std::string>()));

    // These are pointers into the critic just created. It stays at the same heap address when
    // ownership passes to the shared_ptr, so they remain valid through the loop.
    std::vector<Field> fields = critic->Fields();
    // The subclasses' Fields do not list colorNames, so it is added here and can be set for every
    // critic class.
    fields.insert(fields.begin(), Field{"colorNames", &critic->colorNames});
    for (auto entry = doc.begin(); entry != doc.end(); ++entry) {
        const std::string& key = entry.key();
        if (key == "type") continue;
        auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == key; });
        if (field == fields.end()) return Status::Error(fmt::format("{}: {} has no field \"{}\"", file, critic->ClassName(), key));
        const nlohmann::json& value = entry.value();
        // The kind of pointer in target decides which JSON type is accepted: "dialogue" takes a
        // single text, "titleNames" an array. Neither is converted into the other.
        if (auto* str = std::get_if<std::string*>(&field->target)) {
            if (!value.is_string()) return Status::Error(fmt::format("{}: \"{}\" must be a text", file, key));
            **str = value.get<std::string>();
            continue;
        }
        if (!value.is_array()) return Status::Error(fmt::format("{}: \"{}\" must be an array of texts", file, key));
        // Lines are collected separately and then replace the whole default list; nothing is
        // appended to it. An empty array is accepted and leaves that field without lines.
        std::vector<std::string> lines;
        for (const nlohmann::json& line : value) {
            if (!line.is_string()) return Status::Error(fmt::format("{}: \"{}\" holds something that is not a text", file, key));
            lines.push_back(line.get<std::string>());
        }
        *std::get<std::vector<std::string>*>(field->target) = std::move(lines);
    }
    return critic;
}

Result<std::shared_ptr<CriticPaintingEvaluator>> CriticPaintingEvaluator::Load(const std::string& resourcePath) {
    const std::string file = Resources::FilePath(resourcePath);
    // Only .json files are read. A path that resolves to nothing or to another file type leaves
    // text empty and ends in the same error.
    auto text = file.ends_with(".json") ? Resources::LoadText(resourcePath) : std::nullopt;
    if (!text) return Status::Error(fmt::format("no critic asset \"{}\"", resourcePath));
    return Parse(*text, file);
}

Result<std::shared_ptr<CriticPaintingEvaluator>> CriticPaintingEvaluator::LoadCritic(const std::string& name,
                                                                                   const std::string& languageKey,
                                                                                   const std::string& primaryKey) {
    const std::string path = ResourceFolder + languageKey + "/" + name;
    // The primary language steps in only for a missing asset; one that exists but does not parse
    // returns its own error. When there is no other language to turn to, Load is still called so
    // that it reports the missing path.
    if (!Resources::FilePath(path).empty() || languageKey == primaryKey || primaryKey.empty()) return Load(path);
    Log::Warning("Critic \"{}\" has no asset in {}; using the one of {}", name, languageKey, primaryKey);
    return Load(ResourceFolder + primaryKey + "/" + name);
}

// --- the patrons' letters ----------------------------------------------------------------------

std::string PatronLetterEvaluator::CalculateDialogue(const PaintingScore& score) const {
    // This order fixes the slots of every letter: {0} the name, {1} the most used colour, {2} the
    // remark on time. The comparison is strict, so 29.9 seconds gives effective and exactly 30
    // gives patient.
    return FillSlots(dialogue, {NameOr(score, fallbackPaintingName), MostUsedColorName(score.colorDominance),
                                score.timeSpent < QuickPaintingSeconds ? effective : patient});
}

// The names are the keys an asset may use, so a member left out here cannot be set from JSON. The
// pointers are valid only while this object lives.
std::vector<CriticPaintingEvaluator::Field> PatronLetterEvaluator::Fields() {
    return {{"dialogue", &dialogue}, {"fallbackPaintingName", &fallbackPaintingName}, {"effective", &effective}, {"patient", &patient}};
}

// The strings are inherited, so they are assigned in the body; an initialiser list cannot name a
// base class's members. {2} follows a full stop in this letter, so both remarks are whole
// sentences.
AristocratEvaluator::AristocratEvaluator() {
    effective = "You're super efficient. One of the most efficient artists I've ever seen. It's great.";
    patient = "You put down a lot of time in your art. Which drives up the price tremendously. Super smart.";
    dialogue = "<size=28><b>Opportunity</b></size>\n\n\n<size=18>This letter regards an amazing business opportunity.\n\n\t"
               "I'm impressed. Your piece <i>{0}</i> is amazing. The way you use {1} is probably the best I've ever seen. {2}\n\t\n\t\n\t"
               "I'd like to present to you an opportunity to move to a proper place. You'll meet only the best clients and be able "
               "to make great deals.I own the building but I got a great space just for you.Only a fool would say no.\r\n\r\n\r\n"
               "  <i>- Vaz</i></size>";
}

// {1} lands inside a sentence, after "The way you use", which suits the lower-case names in the
// colour list.
DesignerEvaluator::DesignerEvaluator() {
    effective = "Even though you created this in a hurry, you did indeed create a great piece of art.";
    patient = "You let this piece take the time it deserved and it truly shows.";
    dialogue = "[[<size=28><b>Invitation</b></size>\n\n\n<size=18>This letter regards an invitation to my castle.\n\n\t"
               "I am utmost impressed by your craftsmanship in the fine arts. Your piece <i>{0}</i> truly struck me with awe. "
               "The way you use {1} warms my usually cold heart. {2}\n\r\n\r\n\r\n\t"
               "I hereby invite you to my castle where you will live in one of my towers. Declining could be seen as a criminal "
               "offense, or atleast it would be a most cruel blow to your career.\n\n\t<i>- Reduz</i></size>]]";
}

// Here {2} continues a sentence, after "brilliant and", so both remarks begin in lower case. An
// asset that replaces only the remarks has to keep to that.
ExpressionistEvaluator::ExpressionistEvaluator() {
    effective = "you've got the ability to just quickly throw a powerful expression on the canvas.";
    patient = "you let your feelings slowly grow on the canvas in a most magnificent way.";
    dialogue = "[[<size=28><b>Invitation</b></size>\n\n\n<size=18>This letter regards an invitation to showcase at a more proper "
               "location.\n\n\tThe way you express yourself is astonishing. Your piece <i>{0}</i> made me ecstatic. The way you use "
               "{1} is nothing short of brilliant and {2}\t\n\n\t\n\tPlease accept this offer to show your art in a proper gallery."
               "Your art should not be restricted to this depressing, yet intriguing environment.\r\n\n\t<i>- Roruda</i></size>]]";
}

// The template puts no full stop after {2}, so each remark brings its own.
MinimalistEvaluator::MinimalistEvaluator() {
    effective = "This piece shows how effective you are in your process. Truly admirable.";
    patient = "You patiently let this piece grow. I respect this.";
    dialogue = "<size=28><b>Invitation</b></size>\n\n\n<size=18>This letter regards a proposal.\n\n\n\tYou're indeed competent. "
               "Your piece <i>{0}</i> is inspiring and the way you use {1} is brilliant. {2}\n\r\n\r\n\r\n\tMy offer is this. You "
               "may show your art in a proper gallery and you won't have to see those annoying expressionists again. All I ask is "
               "that you continue your journey and grow.\n\n\t\n\t<i>- Veza</i></size>";
}

// --- the newspaper review ----------------------------------------------------------------------

TheCriticEvaluator::TheCriticEvaluator()
    : theUseOf{"gray tones depict the dullness of life but also the variety it offers.",
               "brown truly shows the primal essence of nature.",
               "red brilliantly expresses a strong rage against the machine.",
               "yellow must have its roots in some dramatic accident in Brushmonger's own life. Probably a fire.",
               "green clearly represents earlier poisonous relationships.",
               "blue gave a lugubrious sense of tranquility.",
               "purple portrays the putrescent passion and love humans have for eachother.",
               "magenta perplexes me. I do not understand it and this fascinates me."},
      titleNames{"The Ghost in us All", "A Study in Time", "A Case Study of French Cuisine", "Excelsior!", "Behind the Mask",
                 "Tackling the Artist Dream", "A Spark of Life", "The Revolution of Life", "Art as a Bridge"},
      withAPassionFor{"life and death.", "societal injustice.", "growth.", "mind and soul.", "questioning the status quo.",
                      "posing daring questions."},
      iEmbracedTheAirOf{"struggle", "possibility", "opportunity", "deep struggle", "unhealthy mold"},
      approachedThePiece{"I almost stumbled in my excitement", "my jaw dropped", "the silence was deafening",
                         "my heart fluttered with excitement", "my expectations were high"},
      usheredInASenseOf{"peace.", "clarity.", "dread.", "mirth.", "childish happiness."},
      remindedMeOf{"my childhood.", "my home.", "my wife.", "my children.", "the everlasting struggle of life.", "myself.",
                   "the ratatouille my grandmother used to cook."},
      dialogue("<size=35><b>{0} </b></size>\n\n<size=30><i><b>{1}</b><size=20> - By Brushmonger </size></i></size>\n\n<size=17>"
               "It was only recently that I heard of Brushmonger. A quirky young artist with a passion for {2}\n\n\n\t"
               "As I walked down the crime stricken alley I embraced the air of {3} before being entranced by the piece on the "
               "table. From a distance I was struck with {4} As I approached the piece {5} and as I came closer it ushered in a "
               "sense of {6}\n\t\n\t\n\tUpon closer inspection, the intriguing details of {7} contrasted by the profusion of {8} "
               "reminded me of {9}\tThe use of {10}\n \n \n\tAll in all {11} is a good effort. Brushmonger has a lot of potential "
               "and I can certainly recommend my readers to visit Brushmonger in the future.\n\t\n\t<i>- The Critic</i></size>") {}

// Groups the colour order in threes after the first four: indices 0 to 3 give 0, 4 to 6 give 1,
// and 22 to 24 give 7. Orange, index 10, gives 9 / 3 = 3, the yellow line. The result indexes
// theUseOf, whose lines must therefore stay in this order. The clamp keeps it from going below 0.
int32_t TheCriticEvaluator::ColorFamily(int32_t colorIndex) {
    return std::max(colorIndex - 1, 0) / 3;
}

std::string TheCriticEvaluator::CalculateDialogue(const PaintingScore& score) const {
    // Twelve slots serve {0} to {11} of the default dialogue; a replacement that uses {12} would
    // show it literally. Every list slot makes its own random draw, so the same score can give a
    // different review on the next call.
    std::vector<std::string> slots(12);
    slots[0] = LineOrEmpty(titleNames);
    slots[1] = NameOr(score, fallbackPaintingName);
    slots[2] = LineOrEmpty(withAPassionFor);
    slots[3] = LineOrEmpty(iEmbracedTheAirOf);
    slots[4] = score.brushVelocity < EnergeticBrushVelocity ? struckWithCraftsmanship : struckWithEnergy;
    slots[5] = LineOrEmpty(approachedThePiece);
    slots[6] = LineOrEmpty(usheredInASenseOf);
    slots[7] = LeastUsedColorName(score.colorDominance);
    slots[8] = MostUsedColorName(score.colorDominance);
    slots[9] = LineOrEmpty(remindedMeOf);
    // The family comes from the index and not from the name, so an asset that renames the colours
    // still gets the matching remark.
    const size_t family = static_cast<size_t>(ColorFamily(MostUsedColorIndex(score.colorDominance)));
    // An asset may shorten theUseOf, so the size is checked before indexing; a family without a
    // line leaves the slot empty.
    slots[10] = family < theUseOf.size() ? theUseOf[family] : "";
    // The closing sentence has a fallback of its own, so an unnamed painting can be called
    // something else here than in the headline's slot 1. A named one reads the same in both.
    slots[11] = NameOr(score, extraFallbackPaintingName);
    return FillSlots(dialogue, slots);
}

// Replacement lines must fit the default dialogue's punctuation: it has no full stop after {2},
// {4}, {6}, {9} and {10}, so those lines end with one, while {3} and {5} sit inside a sentence and
// must not.
std::vector<CriticPaintingEvaluator::Field> TheCriticEvaluator::Fields() {
    return {{"theUseOf", &theUseOf},
            {"titleNames", &titleNames},
            {"withAPassionFor", &withAPassionFor},
            {"iEmbracedTheAirOf", &iEmbracedTheAirOf},
            {"approachedThePiece", &approachedThePiece},
            {"usheredInASenseOf", &usheredInASenseOf},
            {"remindedMeOf", &remindedMeOf},
            {"dialogue", &dialogue},
            {"fallbackPaintingName", &fallbackPaintingName},
            {"struckWithCraftsmanship", &struckWithCraftsmanship},
            {"struckWithEnergy", &struckWithEnergy},
            {"extraFallbackPaintingName", &extraFallbackPaintingName}};
}

} // namespace bm
