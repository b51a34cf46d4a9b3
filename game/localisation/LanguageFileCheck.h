#pragma once
// LanguageFileCheck: whether a language file is complete for the game.
//
//   Compare(used, file)        the used keys the file lacks and the file's keys no one uses
//   ShareChanged(file, en)     the share of the file's texts that differ from the English ones
//   IsCjk(languageKey)         "ja-jp", "zh", "ko" and their variants ("zh-tw", "ja")
//   ShareInScript(file, key)   the share of the texts with letters that hold at least one
//                              letter of the language's script (Han and kana for Japanese,
//                              Han for Chinese, Hangul for Korean)
// A share over no texts is 1.

#include "engine/core/Status.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

using LanguageTexts = std::map<std::string, std::string>;

struct LanguageFileCheck {
    struct Difference {
        std::vector<std::string> missing; // used, not in the file
        std::vector<std::string> unused;  // in the file, not used
    };

    // The file "Translation/<key>" of the built-in resources, read as the store reads it.
    static Result<LanguageTexts> Load(const std::string& languageKey);
    static Difference Compare(const std::set<std::string>& used, const LanguageTexts& file);
    static double ShareChanged(const LanguageTexts& file, const LanguageTexts& english);
    static bool IsCjk(std::string_view languageKey);
    static double ShareInScript(const LanguageTexts& file, std::string_view languageKey);
};

} // namespace bm
