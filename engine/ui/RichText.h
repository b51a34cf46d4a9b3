#pragma once
// RichText: turns UTF-8 text with the tags <b>, <i>, <size=N> and <color=#rrggbb(aa)> (or a few
// colour names) into styled characters. Tags nest; a closing tag ends the innermost open tag of
// its kind. A closing tag with nothing open, an unknown or malformed tag, and tags when rich text
// is off are ordinary characters. Tags left open run to the end of the text.
// Invalid UTF-8 bytes read as U+FFFD, one per byte.

#include "engine/core/Color.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace bm {

struct StyledChar {
    char32_t codepoint = 0;
    size_t sourceIndex = 0; // byte offset of the character in the source text
    bool bold = false;
    bool italic = false;
    int size = 0;           // 0: the text's own size
    bool hasColor = false;
    Color color;
};

class RichText {
public:
    static std::vector<StyledChar> Parse(std::string_view text, bool richText);
    // Decodes one UTF-8 character at `pos`; advances pos.
    static char32_t DecodeUtf8(std::string_view text, size_t& pos);
    static void AppendUtf8(std::string& out, char32_t cp);
    // Number of characters (code points) in a UTF-8 string.
    static size_t CountCharacters(std::string_view text);
    // Byte offset of character number `index` (text.size() past the end).
    static size_t ByteOffsetOfCharacter(std::string_view text, size_t index);
};

} // namespace bm
