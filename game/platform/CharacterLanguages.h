#pragma once
// CharacterLanguages: the language keys the avatar components test, and the key of the
// loaded language (empty without a translation store).

#include <string>

namespace bm {

struct CharacterLanguages {
    static constexpr const char* Zazevu = "zazevu";
    static constexpr const char* Vorlan = "vorlan";
    static constexpr const char* Pirate = "pi-to";
    static constexpr const char* Japanese = "ja-jp";
    static constexpr const char* Chinese = "zh";

    static std::string Current();
};

} // namespace bm
