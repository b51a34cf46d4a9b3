#pragma once
// SafeFileStem: turns a painting's title, any text the player typed, into a file name stem
// that stays inside the folder it is joined to.
//
//   SafeFileStem::FromTitle("Sunset/../../etc")   // "Sunsetetc"
//   SafeFileStem::FromTitle("Закат над морем")    // kept as it is
//   SafeFileStem::FromTitle("\x01..")             // "Untitled"
//
// Kept: letters and decimal digits of any script (by code point, UnicodeAlnum), spaces, "-"
// and "_", read from valid UTF-8 only (bytes of an invalid sequence are dropped). Everything
// else goes: path separators, dots (so no ".."), control characters, other punctuation.
// Spaces at either end are trimmed; the stem is cut to MaxCharacters code points and to
// MaxBytes bytes of UTF-8 (so a numbered ".png" name with its temporary suffix stays within
// a file system's 255-byte names); an empty result is Fallback.

#include <string>
#include <string_view>

namespace bm {

class SafeFileStem {
public:
    static constexpr size_t MaxCharacters = 64;
    static constexpr size_t MaxBytes = 192;
    static constexpr const char* Fallback = "Untitled";

    static std::string FromTitle(std::string_view title);
};

} // namespace bm
