/*
 * Loads a language file into a map from id to text and measures such maps against the used keys,
 * the English texts and the script of the language. Load reports a missing file, a parse error or
 * a repeated id as an error, so the other functions work on maps with one text per id. The script
 * test first strips placeholders and tags, then looks at whole Unicode code points.
 */
#include "game/localisation/LanguageFileCheck.h"

#include "engine/data/Resources.h"
#include "engine/ui/RichText.h"
#include "game/localisation/TranslationStore.h"
#include "game/localisation/XmlTranslation.h"

#include <algorithm>

namespace bm {

namespace {

// The text without its placeholders ("{day}") and tags ("[b]"), which stay in any language.
std::string CheckedWords(std::string_view text) {
    std::string out;
    // Holds the bracket that ends the part being skipped, or 0 outside one. "[b]Day {day}[/b]"
    // leaves "Day ", and an opening bracket that is never closed drops the rest of the text. Going
    // byte by byte is enough, since UTF-8 never uses ASCII bytes inside a longer character.
    char closing = 0;
    for (char c : text) {
        if (closing) {
            if (c == closing) closing = 0;
        } else if (c == '{' || c == '[') {
            closing = c == '{' ? '}' : ']';
        } else {
            out += c;
        }
    }
    return out;
}

// Every code point from 0xC0 up counts as a letter, which takes in accented Latin, Han, kana and
// Hangul; digits and ASCII punctuation do not count.
bool IsLetter(char32_t cp) { return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp >= 0xC0; }

// Ideographs above 0xFFFF are not counted.
bool IsHan(char32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF); }
bool IsKana(char32_t cp) { return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9D); }
bool IsHangul(char32_t cp) { return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F); }

// "ja-jp" gives "ja"; without a hyphen find returns npos and the whole key comes back. The view
// points into the key's characters, so these must outlive it.
std::string_view Language(std::string_view key) { return key.substr(0, key.find('-')); }

} // namespace

Result<LanguageTexts> LanguageFileCheck::Load(const std::string& languageKey) {
    const std::string path = TranslationStore::ResourceFolder + languageKey;
    auto text = Resources::LoadText(path);
    if (!text) return Status::Error("the language file " + path + " is missing");
    auto parsed = XmlTranslation::Parse(*text, path);
    if (!parsed) return Status::Error(parsed.message());
    LanguageTexts texts;
    // emplace leaves an existing entry alone and reports false, so a repeated id fails the load
    // even when both texts are equal.
    for (const XmlTranslationItem& field : parsed->fields)
        if (!texts.emplace(field.id, field.value).second) return Status::Error(path + " repeats the id \"" + field.id + "\"");
    return texts;
}

// Both containers are sorted, so both lists come out in key order.
LanguageFileCheck::Difference LanguageFileCheck::Compare(const std::set<std::string>& used, const LanguageTexts& file) {
    Difference d;
    for (const std::string& key : used)
        if (!file.count(key)) d.missing.push_back(key);
    for (const auto& [key, text] : file)
        if (!used.count(key)) d.unused.push_back(key);
    return d;
}

// Keys without an English counterpart are left out of the count: of 10 texts with 8 English
// counterparts, 2 of them different, the share is 2 / 8 = 0.25.
double LanguageFileCheck::ShareChanged(const LanguageTexts& file, const LanguageTexts& english) {
    int compared = 0, changed = 0;
    for (const auto& [key, text] : file) {
        auto it = english.find(key);
        if (it == english.end()) continue;
        ++compared;
        changed += text != it->second;
    }
    return compared == 0 ? 1.0 : static_cast<double>(changed) / compared;
}

bool LanguageFileCheck::IsCjk(std::string_view languageKey) {
    const std::string_view language = Language(languageKey);
    return language == "ja" || language == "zh" || language == "ko";
}

// A single character of the script is enough for a text to count, and texts without letters, such
// as "{day}" or "100%", are left out altogether. For a language other than ja, zh or ko nothing is
// in the script, so the share is 0 as soon as one text has letters.
double LanguageFileCheck::ShareInScript(const LanguageTexts& file, std::string_view languageKey) {
    const std::string_view language = Language(languageKey);
    auto inScript = [language](char32_t cp) {
        if (language == "ja") return IsHan(cp) || IsKana(cp);
        if (language == "zh") return IsHan(cp);
        if (language == "ko") return IsHangul(cp);
        return false;
    };
    int withLetters = 0, inIt = 0;
    for (const auto& [key, text] : file) {
        const std::string words = CheckedWords(text);
        bool letters = false, script = false;
        // The loop has no step of its own; it relies on DecodeUtf8 to move pos past each
        // character.
        for (size_t pos = 0; pos < words.size();) {
            const char32_t cp = RichText::DecodeUtf8(words, pos);
            letters = letters || IsLetter(cp);
            script = script || inScript(cp);
        }
        withLetters += letters;
        inIt += letters && script;
    }
    return withLetters == 0 ? 1.0 : static_cast<double>(inIt) / withLetters;
}

} // namespace bm
