/*
 * Filters a title one code point at a time, then trims, cuts and encodes it again as UTF-8.
 * Working on decoded code points lets both length limits fall between characters, never inside
 * one.
 */
#include "game/painting/SafeFileStem.h"

#include "engine/ui/RichText.h"
#include "game/painting/UnicodeAlnum.h"

#include <optional>
#include <vector>

namespace bm {

namespace {

// Decodes the sequence at text[i]; advances i past it, or by one byte when it is invalid
// (overlong forms, surrogates, values above U+10FFFF and cut-off sequences are invalid).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and
        // values above U+10FFFF (F4).
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    }
    // The length test comes before the reads of byte i + 1, which keeps them inside the text.
    if (length == 0 || i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        ++i;
        return std::nullopt;
    }
    // The mask strips the length bits: for C3 A9 it is 0x1F, leaving 3, and (3 << 6) | 0x29 gives
    // U+00E9.
    char32_t cp = b0 & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so in E2 82 41 the "A" is still read.
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += length;
    return cp;
}

bool KeptInStem(char32_t cp) { return cp == U' ' || cp == U'-' || cp == U'_' || UnicodeAlnum::IsLetterOrDigit(cp); }

} // namespace

std::string SafeFileStem::FromTitle(std::string_view title) {
    std::vector<char32_t> kept;
    for (size_t i = 0; i < title.size();)
        if (auto cp = NextCodePoint(title, i); cp && KeptInStem(*cp)) kept.push_back(*cp);

    size_t first = 0, last = kept.size();
    while (first < last && kept[first] == U' ') ++first;
    while (last > first && kept[last - 1] == U' ') --last;
    // This cut can leave a space at the end, hence the second trim after encoding.
    if (last - first > MaxCharacters) last = first + MaxCharacters;

    std::string stem;
    for (size_t k = first; k < last; ++k) {
        std::string one;
        RichText::AppendUtf8(one, kept[k]);
        // Stops before a character that would not fit whole; with four-byte characters that is
        // after 48.
        if (stem.size() + one.size() > MaxBytes) break;
        stem += one;
    }
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    return stem.empty() ? std::string(Fallback) : stem;
}

} // namespace bm
