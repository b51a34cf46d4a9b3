/*
 * Runs the steps common to all tastes and builds tastes from JSON assets. Evaluate asks the
 * subclass for failed criteria, fills a result from them, and hands it to the subclass's
 * PostEvaluate, whose answer is final. On the loading side, LoadTaste picks a language, Load reads
 * the text, and Parse has CreateClass make the object through the registry before filling its line
 * arrays. The registry is shared state, so a class has to be registered before an asset naming it
 * is parsed.
 */
#include "game/evaluation/CustomerPaintingEvaluator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace bm {
namespace {

// A function-local static is built on first use, so registrations running during static
// initialisation in other source files find a ready map whatever their order. std::less<> lets
// find take a string_view without building a string.
std::map<std::string, CustomerPaintingEvaluator::Factory, std::less<>>& TasteClasses() {
    static std::map<std::string, CustomerPaintingEvaluator::Factory, std::less<>> classes;
    return classes;
}

// The last part of a resource path: the asset's name.
std::string TasteAssetName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Each reason already carries its randomly picked line, so a refusal draws once more just to
// choose among reasons. A refusal leaves bid and fameGain at their defaults of 0 before
// PostEvaluate sees the result.
CustomerPaintingEvaluator::EvaluationResult CustomerPaintingEvaluator::Evaluate(const PaintingScore& score, float fame) const {
    const std::vector<Reason> reasons = CheckCriteria(score);
    EvaluationResult result;
    if (reasons.empty()) {
        result.buying = true;
        Say(result, BuyLinesName, buyLines);
        // The gain runs from 0.005 at no time to 0.1 at 400 and beyond; a timeSpent of 200 gives t
        // = 0.5 and 1.05 * 0.05 = 0.0525.
        const float t = std::clamp(score.timeSpent / 400.0f, 0.0f, 1.0f);
        result.fameGain = (0.1f + (2.0f - 0.1f) * t) * 0.05f;
        // A basePrice of 50 with a bonus of 0.5 gives 50 * 1.05 = 52.5, so a bid of 53.
        result.bid = CeilBid(score.basePrice * (1.0f + 0.1f * GetCriteriaBonus(score)));
    } else {
        result.buying = false;
        const Reason& chosen = reasons[static_cast<size_t>(Random::Range(0, static_cast<int>(reasons.size())))];
        result.dialogue = chosen.line;
        result.lineArray = std::string(chosen.array);
    }
    return PostEvaluate(std::move(result), score, fame);
}

// The returned pointer leads into this taste's own storage, not the temporary LineArrays list, so
// it is valid while the taste lives.
const std::vector<std::string>* CustomerPaintingEvaluator::FindLines(std::string_view array) const {
    if (array == BuyLinesName) return &buyLines;
    // LineArrays hands out writable pointers for the loader; this only reads through them.
    for (const LineArray& a : const_cast<CustomerPaintingEvaluator*>(this)->LineArrays())
        if (a.name == array) return a.lines;
    return nullptr;
}

std::optional<std::string> CustomerPaintingEvaluator::RandomLine(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    return lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))];
}

float CustomerPaintingEvaluator::SumColorDominances(const PaintingScore& score, std::span<const int32_t> indices) {
    float sum = 0;
    // An index listed twice is counted twice; negative ones are skipped before the cast to size_t.
    for (int32_t i : indices)
        if (i >= 0 && static_cast<size_t>(i) < score.colorDominance.size()) sum += score.colorDominance[static_cast<size_t>(i)];
    return sum;
}

// The comparison is exact, so a share of 0.999 does not count, and an empty list gives false.
bool CustomerPaintingEvaluator::IsSingleColor(const PaintingScore& score) {
    return std::any_of(score.colorDominance.begin(), score.colorDominance.end(), [](float d) { return d == 1.0f; });
}

CustomerPaintingEvaluator::Reason CustomerPaintingEvaluator::Because(std::string_view name, const std::vector<std::string>& lines) {
    return {name, RandomLine(lines)};
}

void CustomerPaintingEvaluator::Say(EvaluationResult& result, std::string_view name, const std::vector<std::string>& lines) {
    result.dialogue = RandomLine(lines);
    result.lineArray = std::string(name);
}

void CustomerPaintingEvaluator::Refuse(EvaluationResult& result, std::string_view name, const std::vector<std::string>& lines) {
    result.buying = false;
    result.fameGain = 0;
    Say(result, name, lines);
}

int32_t CustomerPaintingEvaluator::CeilBid(float value) {
    const float up = std::ceil(value);
    // Written as a negated "greater than" so that NaN, which fails every comparison, also lands
    // here instead of reaching the cast.
    if (!(up > static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    // The limit is 2^31 because a float cannot hold 2147483647; casting a value this large to
    // int32_t would be undefined.
    if (up >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(up);
}

// A name already taken keeps its first factory, and the call returns false.
bool CustomerPaintingEvaluator::RegisterClass(std::string name, Factory factory) {
    return TasteClasses().emplace(std::move(name), std::move(factory)).second;
}

std::unique_ptr<CustomerPaintingEvaluator> CustomerPaintingEvaluator::CreateClass(std::string_view name) {
    auto it = TasteClasses().find(name);
    if (it == TasteClasses().end()) return nullptr;
    std::unique_ptr<CustomerPaintingEvaluator> taste = it->second();
    taste->className = it->first;
    return taste;
}

std::vector<std::string> CustomerPaintingEvaluator::ClassNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : TasteClasses()) names.push_back(name);
    return names;
}

Result<std::shared_ptr<CustomerPaintingEvaluator>> CustomerPaintingEvaluator::Parse(std::string_view text, const std::string& file) {
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error(fmt::format("{}: not a JSON object", file));
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) return Status::Error(fmt::format("{}: \"type\" must name a taste class", file));
    std::shared_ptr<CustomerPaintingEvaluator> taste = CreateClass(type->get<std::string>());
    if (!taste) return Status::Error(fmt::format("{}: unknown taste class \"{}\"", file, type->get<std::string>()));

    // These entries point into the new taste, so pushing lines through them fills its members
    // directly. An error return drops the half-filled taste.
    std::vector<LineArray> arrays = taste->LineArrays();
    arrays.insert(arrays.begin(), LineArray{BuyLinesName, &taste->buyLines});
    for (auto entry = doc.begin(); entry != doc.end(); ++entry) {
        const std::string key = entry.key();
        const nlohmann::json& value = entry.value();
        if (key == "type") continue;
        auto it = std::find_if(arrays.begin(), arrays.end(), [&](const LineArray& a) { return a.name == key; });
        if (it == arrays.end()) return Status::Error(fmt::format("{}: {} has no line array \"{}\"", file, taste->className, key));
        if (!value.is_array()) return Status::Error(fmt::format("{}: \"{}\" must be an array of lines", file, key));
        for (const nlohmann::json& line : value) {
            if (!line.is_string()) return Status::Error(fmt::format("{}: \"{}\" holds something that is not a line", file, key));
            it->lines->push_back(line.get<std::string>());
        }
    }
    return taste;
}

Result<std::shared_ptr<CustomerPaintingEvaluator>> CustomerPaintingEvaluator::Load(const std::string& resourcePath) {
    const std::string file = Resources::FilePath(resourcePath);
    // An empty path also fails the suffix test, so a missing asset and one of another file type
    // both end in the error below.
    auto text = file.ends_with(".json") ? Resources::LoadText(resourcePath) : std::nullopt;
    if (!text) return Status::Error(fmt::format("no taste asset \"{}\"", resourcePath));
    auto taste = Parse(*text, file);
    // Parse leaves assetName empty since it knows just the text; it is set here after success.
    if (taste) taste.value()->assetName = TasteAssetName(resourcePath);
    return taste;
}

Result<std::shared_ptr<CustomerPaintingEvaluator>> CustomerPaintingEvaluator::LoadTaste(const std::string& name,
                                                                                     const std::string& languageKey,
                                                                                     const std::string& primaryKey) {
    const std::string path = ResourceFolder + languageKey + "/" + name;
    // The fallback depends on the file being absent: an asset that exists but fails to parse
    // returns its own error rather than switching language.
    if (!Resources::FilePath(path).empty() || languageKey == primaryKey || primaryKey.empty()) return Load(path);
    Log::Warning("Taste \"{}\" has no asset in {}; using the one of {}", name, languageKey, primaryKey);
    return Load(ResourceFolder + primaryKey + "/" + name);
}

} // namespace bm
