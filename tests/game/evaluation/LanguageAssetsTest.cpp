// Every language folder of the taste and critic assets against the primary one: the same
// assets and classes, lines enough for a random pick, the templates' slots and rich-text tags
// kept, and the texts written in the language's own script.

#include "engine/runtime/Engine.h"
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/CriticPaintingEvaluator.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bm {
namespace {

namespace fs = std::filesystem;

const fs::path LanguageAssetsRoot = fs::path(BRUSHMONGER_SOURCE_ASSETS) / "resources" / CriticPaintingEvaluator::ResourceFolder;
constexpr const char* LanguageAssetsPrimary = "en-gb";

// Parses without exceptions. A missing file gives empty text, and this or broken JSON yields a
// discarded value, which the caller must test for, for example with is_object.
nlohmann::json ReadLanguageAsset(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Returns file names without their extension, in a sorted set, so two folders compare equal
// whatever order the file system lists them in. Subfolders are not searched.
std::set<std::string> LanguageAssetNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return names;
}

// The tokens a translation must keep as they stand: rich-text tags and {N} slots.
std::vector<std::string> MarkupTokens(const std::string& text) {
    // Matches either a tag, from one angle bracket to the next, or a number in braces. For
    // "<b>{0}</b> {1}" the tokens are <b>, {0}, </b> and {1}, in that order.
    static const std::regex token(R"(<[^<>]*>|\{\d+\})");
    std::vector<std::string> tokens;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        tokens.push_back(it->str());
    return tokens;
}

// Decodes UTF-8 that is taken to be well formed. The lead byte gives the length and its low bits,
// and each following byte adds six bits. E3 81 84 has length 3: E3 & 0F is 3, then 3 << 6 | 1 is
// C1, then C1 << 6 | 4 is 3044, a hiragana letter.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would be negative and
        // pass for ASCII.
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition stops at the end of the text when the last character is cut short.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// Most letters are kana or kanji: at least two in three, markup and punctuation aside.
bool WrittenInJapanese(const std::string& text) {
    static const std::regex markup(R"(<[^<>]*>|\{\d+\})");
    int japanese = 0, latin = 0;
    // Markup goes first, because the letters in tags would count as Latin. In the test line with
    // the size and i tags, ten such letters would outweigh its six Japanese ones.
    for (char32_t c : CodePoints(std::regex_replace(text, markup, ""))) {
        // The ranges are hiragana and katakana, two blocks of CJK ideographs, and half-width
        // katakana. Latin includes the accented letters up to 0x24F. Digits, spaces and
        // punctuation count for neither side.
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
            (c >= 0xFF66 && c <= 0xFF9F))
            ++japanese;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F))
            ++latin;
    }
    // The first condition rejects text without any letters, such as "<b>{0}</b> {1}", where 0 >= 0
    // would hold. The limit itself passes: the test line with ZINE has 8 Japanese letters and 4
    // Latin ones.
    return japanese > 0 && japanese >= 2 * latin;
}

// Most letters are Chinese characters, at least two in three, and none is kana.
bool WrittenInChinese(const std::string& text) {
    static const std::regex markup(R"(<[^<>]*>|\{\d+\})");
    int han = 0, latin = 0;
    for (char32_t c : CodePoints(std::regex_replace(text, markup, ""))) {
        // Ideographs are shared by both languages, so kana is what tells Japanese apart, and a
        // single one settles it.
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) return false;
        if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) ++han;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F)) ++latin;
    }
    // Same two-in-three rule as for Japanese: "太 mainstream 了" has 2 ideographs against 10 Latin
    // letters and fails.
    return han > 0 && han >= 2 * latin;
}

// The script each translated folder is checked against; a folder not listed is checked for shape only.
const std::map<std::string, std::function<bool(const std::string&)>> LanguageScripts = {{"ja-jp", WrittenInJapanese},
                                                                                        {"zh", WrittenInChinese}};

TEST(LanguageAssets, ScriptChecksTellJapaneseAndChineseFromLatinAndFromEachOther) {
    struct Case {
        const char* text;
        bool inScript;
    };
    // The cases cover plain text, text with markup, a foreign word within the limit, Latin only,
    // markup only, and a sentence with too much Latin.
    const Case cases[] = {{"いい仕事だ。買おう。", true},
                          {"<size=18>作品<i>{0}</i>は見事だ。</size>", true},
                          {"僕のZINEじゃ扱えない。", true},
                          {"Nice. I'll take it.", false},
                          {"<b>{0}</b> {1}", false},
                          {"Sorry, mainstream です。", false}};
    for (const Case& c : cases) EXPECT_EQ(WrittenInJapanese(c.text), c.inScript) << c.text;
    const Case chinese[] = {{"画得不错，我买了。", true}, {"<size=18>作品<i>{0}</i>很好。</size>", true}, {"いい仕事だ。", false},
                            {"Nice. I'll take it.", false}, {"太 mainstream 了", false}};
    for (const Case& c : chinese) EXPECT_EQ(WrittenInChinese(c.text), c.inScript) << c.text;
}

// The keys of the store's languages.
std::set<std::string> StoreLanguages() {
    // Read straight from the JSON file and not through the engine. The keys have to be spelled
    // like the asset folders, since the last test compares the two sets.
    const nlohmann::json store = ReadLanguageAsset(fs::path(BRUSHMONGER_SOURCE_ASSETS) / "resources/Singleton/TranslationStore.json");
    std::set<std::string> keys;
    for (const auto& l : store["components"][0]["translations"]) keys.insert(l["key"].get<std::string>());
    return keys;
}

TEST(LanguageAssets, EveryLanguageMatchesThePrimaryOne) {
    test::TempDir dir;
    // The evaluators below are loaded by resource name, so the engine has to be running on the
    // source assets first.
    ASSERT_TRUE(test::InitEngineOnSourceAssets(dir).ok());
    const std::set<std::string> primaryNames = LanguageAssetNames(LanguageAssetsRoot / LanguageAssetsPrimary);
    ASSERT_FALSE(primaryNames.empty());
    std::set<std::string> checkedScripts, folders;
    for (const auto& folder : fs::directory_iterator(LanguageAssetsRoot)) {
        if (!folder.is_directory()) continue;
        const std::string language = folder.path().filename().string();
        // Comes before the primary language is skipped, because the final comparison with the
        // store includes it.
        folders.insert(language);
        if (language == LanguageAssetsPrimary) continue;
        SCOPED_TRACE(language);
        // Counted anew for each language, over all its assets, for the check against untranslated
        // copies.
        int compared = 0, unchanged = 0;
        EXPECT_EQ(LanguageAssetNames(folder.path()), primaryNames);
        const auto script = LanguageScripts.find(language);
        if (script != LanguageScripts.end()) checkedScripts.insert(language);

        for (const std::string& name : primaryNames) {
            SCOPED_TRACE(name);
            const fs::path file = folder.path() / (name + ".json");
            // A missing file was already reported by the comparison of names above, so the rest of
            // the assets can still be checked.
            if (!fs::exists(file)) continue;
            const nlohmann::json primary = ReadLanguageAsset(LanguageAssetsRoot / LanguageAssetsPrimary / (name + ".json"));
            const nlohmann::json own = ReadLanguageAsset(file);
            // Also catches a file that could not be parsed, as the discarded value is not an
            // object.
            ASSERT_TRUE(own.is_object());
            ASSERT_EQ(own.value("type", ""), primary.value("type", ""));

            // The class loads the asset whole: no unknown key, no wrong type.
            const std::string resource = CriticPaintingEvaluator::ResourceFolder + language + "/" + name;
            // Tells the two kinds of asset apart: Create returns null when the type is not a
            // critic class, and the asset is then loaded as a customer evaluator.
            const bool critic = CriticPaintingEvaluator::Create(primary.value("type", "")) != nullptr;
            if (critic) {
                auto loaded = CriticPaintingEvaluator::Load(resource);
                ASSERT_TRUE(loaded.ok()) << loaded.message();
                // One name per color index, so that a lookup such as the one for Red below finds
                // an entry.
                EXPECT_EQ(loaded.value()->colorNames.size(), static_cast<size_t>(ColorIndex::Count));
                // A made-up score in which red is the sole dominant color. The dialogue built from
                // it must contain the painting's name and the language's own word for red, with no
                // numbered slot left unfilled.
                PaintingScore score;
                score.valid = true;
                score.name = "NAME";
                score.colorDominance.assign(ColorIndex::Count, 0.0f);
                score.colorDominance[static_cast<size_t>(ColorIndex::Red)] = 1.0f;
                const std::string text = loaded.value()->CalculateDialogue(score);
                EXPECT_NE(text.find("NAME"), std::string::npos);
                EXPECT_NE(text.find(loaded.value()->GetColorName(ColorIndex::Red)), std::string::npos);
                EXPECT_EQ(std::regex_search(text, std::regex(R"(\{\d+\})")), false) << text;
            } else {
                auto loaded = CustomerPaintingEvaluator::Load(resource);
                ASSERT_TRUE(loaded.ok()) << loaded.message();
            }

            for (const auto& [key, value] : primary.items()) {
                // The type was compared above and is a class name, which would fail the script
                // check.
                if (key == "type") continue;
                SCOPED_TRACE(key);
                ASSERT_TRUE(own.contains(key));
                const nlohmann::json& mine = own[key];
                // Ensures that the branches below, chosen by the primary value, also fit the
                // translated one.
                ASSERT_EQ(mine.type(), value.type());
                std::vector<std::string> texts;
                if (value.is_array()) {
                    // Lists may differ in length, but where the primary offers a choice the
                    // translation must offer one too. Shorter primary lists set no minimum.
                    if (value.size() >= 2) {
                        EXPECT_GE(mine.size(), 2u);
                    }
                    for (const auto& line : mine) texts.push_back(line.get<std::string>());
                } else if (value.is_string()) {
                    // Templates keep their slots and tags, in the order the markup needs them.
                    std::vector<std::string> wanted = MarkupTokens(value.get<std::string>());
                    std::vector<std::string> kept = MarkupTokens(mine.get<std::string>());
                    std::vector<std::string> wantedTags, keptTags;
                    // Slots are looked up in a set because word order differs between languages:
                    // "{1} <b>{0}</b>" is a fair translation of "<b>{0}</b> {1}". Tags are
                    // compared as ordered lists, since swapping an opening and a closing tag would
                    // break the nesting.
                    std::set<std::string> keptSlots(kept.begin(), kept.end());
                    for (const std::string& t : wanted) {
                        if (t.front() == '<') wantedTags.push_back(t);
                        else EXPECT_TRUE(keptSlots.contains(t)) << t;
                    }
                    for (const std::string& t : kept)
                        if (t.front() == '<') keptTags.push_back(t);
                    EXPECT_EQ(keptTags, wantedTags);
                    texts.push_back(mine.get<std::string>());
                }
                // Gathers the primary texts of this key, so that a line copied to another place in
                // the list still counts as unchanged.
                std::vector<std::string> english;
                if (value.is_array()) {
                    for (const auto& line : value) english.push_back(line.get<std::string>());
                } else if (value.is_string()) {
                    english.push_back(value.get<std::string>());
                }
                for (const std::string& text : texts) {
                    ++compared;
                    // The comparison yields a bool, which adds 0 or 1.
                    unchanged += std::find(english.begin(), english.end(), text) != english.end();
                }
                // Languages without a script rule have been checked for shape and counted by now,
                // so nothing more applies to them.
                if (script == LanguageScripts.end()) continue;
                for (const std::string& text : texts) EXPECT_TRUE(script->second(text)) << text;
            }
        }
        // A translation, not a copy: most texts differ from the English ones.
        EXPECT_LT(unchanged * 2, compared) << unchanged << " of " << compared << " texts as in English";
    }
    // Every language of the store has its assets, and every folder is a language of the store.
    EXPECT_EQ(folders, StoreLanguages());
    // Each script rule names a folder that ships.
    for (const auto& [language, rule] : LanguageScripts) EXPECT_TRUE(checkedScripts.contains(language)) << language;
    Engine::Shutdown();
}

} // namespace
} // namespace bm
