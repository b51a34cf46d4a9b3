/*
 * Turns a saved painting score and a customer's taste into a purchase verdict in JSON, or lists
 * the tastes there are. JudgeCommand parses the arguments and hands them to RunJudge, which
 * settles the assets folder and language first, since every later lookup depends on them. It then
 * reads the score, takes an optional persona from the catalogue, resolves the taste, seeds the
 * random generator and evaluates. Helpers return a Result with a message, and the caller picks the
 * exit code: 2 for what the user named wrongly, 1 for the program's own data or an exception.
 */
#include "app/tools/JudgeCommand.h"

#include "app/tools/ToolSupport.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Paths.h"
#include "engine/data/Resources.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"
#include "game/localisation/Translation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm::tools {
namespace {

const char* kJudgeUsage = R"(Usage: brushmonger judge SCORE.json --taste CLASS-OR-ASSET --fame F [options]
       brushmonger judge --list [--lang KEY]

Prints one customer taste's verdict on a painting score as JSON on stdout: "buying", the
line arrays of the failed criteria ("reasons"), the array and line said ("lineArray",
"dialogue", chosen with the seed), the bid before the persona's fame curve
("evaluatorBid"), the bid after it ("bid") and "fameGain". A score file is what
`brushmonger evaluate` prints; a missing basePrice is timeSpent / 1.5.

  --taste NAME        a taste class ("GeorgePaintingEvaluator", with the lines of its first
                      asset) or a taste asset as personas name it ("StrokePleb", "George.lua")
  --fame F            the player's fame with the customer's faction, 0..1
  --endless-fame E    the endless-mode bid multiplier (default 1: a story game)
  --persona NAME      a customer of the "AIAgents" catalogue ("Customer.Pleb.Gus"): its fame
                      curve adjusts the bid, and its taste is used when --taste is not given;
                      without it, the default curve (1 at fame 0 to 2 at fame 1)
  --seed N            random seed of the line choices (default 0)
  --lang KEY          language of the taste assets (default: the primary language); a taste
                      missing there falls back to the primary language
  --list              list every taste class with its assets, as JSON
  --assets DIR        built-in assets folder
  --help              this text

Exit codes: 0 done, 2 bad input, 1 internal failure. The player's data folder is not used.
)";

constexpr const char* kJudgeCommand = "judge";

// An empty string means the option was not given. Fame is an optional instead, because 0 is a
// valid fame and must differ from a missing one.
struct JudgeOptions {
    std::string score, taste, persona, lang, assets;
    std::optional<float> fame;
    float endlessFame = 1.0f;
    uint32_t seed = 0;
    bool list = false;
    bool help = false;
};

// Reads the options from argv[1] on. A repeated option overwrites the earlier value, but a second
// score file is an error.
Result<JudgeOptions> ParseJudgeOptions(int argc, char** argv) {
    JudgeOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again. A leading dash is not looked at: "--fame -1" therefore reaches the range
        // check and gets its message, not "unknown option".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--taste") {
            if (!value(o.taste)) return Status::Error("--taste needs a class or asset name");
        } else if (a == "--fame") {
            // A missing value and text that is not a number both end as nullopt, so one message
            // covers both.
            const auto fame = value(v) ? ParseNumber(v) : std::nullopt;
            if (!fame || *fame < 0 || *fame > 1) return Status::Error("--fame needs a number in 0..1");
            o.fame = static_cast<float>(*fame);
        } else if (a == "--endless-fame") {
            const auto e = value(v) ? ParseNumber(v) : std::nullopt;
            if (!e || *e < 0) return Status::Error("--endless-fame needs a number, at least 0");
            o.endlessFame = static_cast<float>(*e);
        } else if (a == "--persona") {
            if (!value(o.persona)) return Status::Error("--persona needs a catalogue name");
        } else if (a == "--seed") {
            const auto seed = value(v) ? ParseNumber(v) : std::nullopt;
            // The range is tested before the cast, because converting a double outside uint32_t's
            // range is undefined. The cast back then refuses fractions: 2.5 becomes 2, which
            // differs from 2.5.
            if (!seed || *seed < 0 || *seed > 4294967295.0 || *seed != static_cast<double>(static_cast<uint32_t>(*seed)))
                return Status::Error("--seed needs a whole number");
            o.seed = static_cast<uint32_t>(*seed);
        } else if (a == "--lang") {
            if (!value(o.lang)) return Status::Error("--lang needs a language key");
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--assets") {
            if (!value(o.assets)) return Status::Error("--assets needs a folder");
        } else if (a.starts_with("-")) {
            // Comes after every known option, so whatever still starts with a dash is unknown. A
            // score file with such a name has to be given as "./-name.json".
            return Status::Error("unknown option " + a);
        } else if (o.score.empty()) {
            o.score = a;
        } else {
            return Status::Error("one score file only (" + a + ")");
        }
    }
    // Help and the list need no score, taste or fame, so they leave before the checks for required
    // options.
    if (o.help || o.list) return o;
    if (o.score.empty()) return Status::Error("which score? (brushmonger judge --help)");
    if (o.taste.empty() && o.persona.empty()) return Status::Error("--taste (or --persona) is needed");
    if (!o.fame) return Status::Error("--fame is needed");
    return o;
}

// The primary language of the translation store's template.
Result<std::string> PrimaryLanguage() {
    const char* path = "Singleton/TranslationStore";
    auto templ = Resources::LoadTemplate(path);
    if (!templ) return Status::Error(fmt::format("no template {}", path));
    // Reads the raw template JSON; missing arrays count as empty. The first translation marked
    // primary that has a string key wins. A field of the wrong type makes value() throw, which
    // JudgeCommand turns into exit code 1.
    for (const nlohmann::json& c : templ->root.value("components", nlohmann::json::array()))
        for (const nlohmann::json& t : c.value("translations", nlohmann::json::array()))
            if (t.value("primary", false) && t.contains("key") && t["key"].is_string()) return t["key"].get<std::string>();
    return Status::Error(fmt::format("{} names no primary language", path));
}

// Every taste asset of the language, by class.
std::map<std::string, std::vector<std::string>> AssetsByClass(const std::string& lang) {
    std::map<std::string, std::vector<std::string>> byClass;
    // A taste that fails to load is logged and left out, so one broken asset does not stop the
    // command. The order of the listing is kept within each class, and FindTaste relies on it for
    // the class's first asset.
    for (const std::string& path : Resources::List(CustomerPaintingEvaluator::ResourceFolder + lang)) {
        auto taste = CustomerPaintingEvaluator::Load(path);
        if (taste) byClass[taste.value()->className].push_back(taste.value()->assetName);
        else Log::Warning("{}", taste.message());
    }
    return byClass;
}

// The persona fields the verdict needs, read from its catalogue template.
struct PersonaData {
    // Used as the taste name when --taste is missing. It stays empty without a persona, but then
    // the parser has made sure that --taste is there.
    std::string script;
    // The default stays in force both without --persona and for a persona whose template has no
    // curve of its own.
    AnimationCurve famePriceCurve = AICustomerPersona::DefaultFamePriceCurve();
};

// Tries the catalogue's templates in order and skips those that do not load. The first one with
// the name decides: if it lacks the component, no later template is tried.
Result<PersonaData> FindPersona(const std::string& name) {
    for (const std::string& path : AIAgentStorage::TemplatePaths()) {
        auto templ = Resources::LoadTemplate(path);
        if (!templ || templ->root.value("name", "") != name) continue;
        for (const nlohmann::json& c : templ->root.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "AICustomerPersona") continue;
            PersonaData persona;
            persona.script = c.value("paintEvalScriptName", std::string(AICustomerPersona::DefaultScriptName));
            if (c.contains("famePriceCurve")) {
                ReadContext context;
                // The codec reports a bad curve by throwing. Caught here, it names the template's
                // file and ends as bad input; left to JudgeCommand's handler, it would count as an
                // internal failure.
                try {
                    FieldCodec<AnimationCurve>::Read(c["famePriceCurve"], persona.famePriceCurve, context);
                } catch (const FieldError& e) {
                    return Status::Error(fmt::format("{}: famePriceCurve: {}", templ->file, e.what()));
                }
            }
            return persona;
        }
        return Status::Error(fmt::format("the catalogue's \"{}\" has no AICustomerPersona", name));
    }
    return Status::Error(fmt::format("there is no customer \"{}\" in the catalogue", name));
}

// The taste by class (with the lines of the class's first asset, if any) or by asset name.
Result<std::shared_ptr<CustomerPaintingEvaluator>> FindTaste(const std::string& name, const std::string& lang,
                                                             const std::string& primary) {
    // Classes are tried first, so a name that fits both a class and an asset means the class.
    if (std::unique_ptr<CustomerPaintingEvaluator> bare = CustomerPaintingEvaluator::CreateClass(name)) {
        auto byClass = AssetsByClass(lang);
        // The fallback is for this class alone: other classes lacking in the language do not
        // matter. Indexing the map adds an empty list for an absent class, which the empty() tests
        // rely on.
        if (byClass[name].empty() && lang != primary) byClass = AssetsByClass(primary);
        if (byClass[name].empty()) {
            Log::Warning("Taste class {} has no asset: it says nothing", name);
            return std::shared_ptr<CustomerPaintingEvaluator>(std::move(bare));
        }
        return CustomerPaintingEvaluator::LoadTaste(byClass[name].front(), lang, primary);
    }
    const std::string asset = AICustomerPersona::TasteName(name);
    // Looks for the file in both folders before loading, so a mistyped name gets a message that
    // points to --list. Being in one of the two is enough, as LoadTaste is given both languages.
    if (Resources::FilePath(CustomerPaintingEvaluator::ResourceFolder + lang + "/" + asset).empty() &&
        Resources::FilePath(CustomerPaintingEvaluator::ResourceFolder + primary + "/" + asset).empty())
        return Status::Error(fmt::format("unknown taste \"{}\" (brushmonger judge --list)", name));
    return CustomerPaintingEvaluator::LoadTaste(asset, lang, primary);
}

nlohmann::ordered_json TasteList(const std::string& lang) {
    auto byClass = AssetsByClass(lang);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Goes through the known classes, not the map, so a class without assets still appears, with
    // an empty array. Only the given language is listed; there is no fallback to the primary one
    // here.
    for (const std::string& cls : CustomerPaintingEvaluator::ClassNames()) {
        nlohmann::ordered_json entry;
        entry["class"] = cls;
        entry["assets"] = byClass[cls];
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json out;
    out["language"] = lang;
    out["tastes"] = std::move(list);
    return out;
}

int RunJudge(const JudgeOptions& o) {
    // Must come before the first resource lookup, which PrimaryLanguage makes below.
    if (!o.assets.empty()) Paths::SetAssetsPath(o.assets);
    ScratchDataFolder scratch;
    if (!scratch.ok()) return Report(kJudgeCommand, {ExitFailed, "cannot make a scratch data folder"});
    // Needed even with --lang, since FindTaste falls back to it. A failure here lies in the assets
    // and not in the user's input, hence exit code 1.
    auto primary = PrimaryLanguage();
    if (!primary) return Report(kJudgeCommand, {ExitFailed, primary.message()});
    const std::string lang = o.lang.empty() ? *primary : o.lang;
    // The key becomes part of a resource folder path, so it is checked before the list or any
    // taste lookup uses it.
    if (!Paths::IsSafeRelative(lang)) return Report(kJudgeCommand, {ExitBadInput, fmt::format("\"{}\" is not a language key", lang)});
    if (o.list) {
        std::puts(TasteList(lang).dump(2).c_str());
        return ExitOk;
    }

    auto text = ReadInputFile(o.score, "score file");
    if (!text) return Report(kJudgeCommand, {ExitBadInput, text.message()});
    // With exceptions turned off, malformed text gives a discarded value, so it can be reported as
    // bad input with the file's name.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return Report(kJudgeCommand, {ExitBadInput, fmt::format("the score file {} is not JSON", o.score)});
    auto score = ScoreFromJson(doc);
    if (!score) return Report(kJudgeCommand, {ExitBadInput, fmt::format("the score file {}: {}", o.score, score.message())});

    PersonaData persona;
    if (!o.persona.empty()) {
        auto found = FindPersona(o.persona);
        if (!found) return Report(kJudgeCommand, {ExitBadInput, found.message()});
        persona = std::move(found).value();
    }
    // An explicit --taste wins over the persona's own, while the persona's fame curve still
    // adjusts the bid below.
    auto taste = FindTaste(o.taste.empty() ? persona.script : o.taste, lang, *primary);
    if (!taste) return Report(kJudgeCommand, {ExitBadInput, taste.message()});

    // Seeded after all loading and right before Evaluate, so nothing drawn earlier can shift the
    // choice of line. CheckCriteria runs after Evaluate for the same reason: it cannot change the
    // line already chosen.
    Random::InitState(o.seed);
    const CustomerPaintingEvaluator& evaluator = *taste.value();
    const CustomerPaintingEvaluator::EvaluationResult result = evaluator.Evaluate(*score, *o.fame);
    nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
    for (const CustomerPaintingEvaluator::Reason& r : evaluator.CheckCriteria(*score)) reasons.push_back(std::string(r.array));

    nlohmann::ordered_json out;
    out["taste"] = evaluator.className;
    // A default-constructed JSON value is null, so a taste without an asset prints null and not an
    // empty string. The dialogue below does the same when no line was said.
    out["asset"] = evaluator.assetName.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(evaluator.assetName);
    out["buying"] = result.buying;
    out["reasons"] = std::move(reasons);
    out["lineArray"] = result.lineArray;
    out["dialogue"] = result.dialogue ? nlohmann::ordered_json(*result.dialogue) : nlohmann::ordered_json();
    out["evaluatorBid"] = result.bid;
    out["bid"] = AICustomerPersona::AdjustBid(persona.famePriceCurve, result.bid, *o.fame, o.endlessFame);
    out["fameGain"] = FloatJson(result.fameGain);
    std::puts(out.dump(2).c_str());
    return ExitOk;
}

} // namespace

int JudgeCommand(int argc, char** argv) {
    auto options = ParseJudgeOptions(argc, argv);
    if (!options) return Report(kJudgeCommand, {ExitBadInput, options.message()});
    // Looked at only after the whole command line has parsed, so an unknown option next to --help
    // is still an error.
    if (options->help) {
        std::fputs(kJudgeUsage, stdout);
        return ExitOk;
    }
    // Catches what the helpers do not turn into a Result, such as a JSON field of the wrong type.
    // RunJudge has unwound by then, so its scratch folder is already removed.
    try {
        return RunJudge(*options);
    } catch (const std::exception& e) {
        return Report(kJudgeCommand, {ExitFailed, e.what()});
    }
}

} // namespace bm::tools
