/*
 * Converts between UTF-8 bytes and code points and splits tagged text into styled characters.
 * Parse walks the text once: at a '<' it asks ReadTag for a tag, applies it to the running style
 * and skips it; otherwise it decodes one character and stamps it with the current style.
 * DecodeUtf8 advances the position by at least one byte per call, which is what makes the loops
 * over the text end. The counting functions work on the raw text, so there the characters of a tag
 * count too.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <string>

namespace bm {

// Requires pos < s.size(), because the first byte is read without a check. A rejected sequence
// consumes just its first byte, so a valid character right after it is still found.
char32_t RichText::DecodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The lead byte's top bits give the number of continuation bytes: 110 means 1, 1110 means 2,
    // 11110 means 3. A stray continuation byte gives -1.
    int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, the lead leaves 3,
    // and (3 << 6) | 0x29 gives 0xE9.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 would decode to 0, below the minimum 0x80), surrogates and
    // values beyond the last code point.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

// The branches split at the same minimums that DecodeUtf8 checks, so the shortest form is written:
// 0xE9 becomes C3 A9.
void RichText::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t RichText::CountCharacters(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) DecodeUtf8(text, pos);
    return n;
}

// With a one-byte character followed by a two-byte one, index 1 gives offset 1 and index 2 gives
// offset 3.
size_t RichText::ByteOffsetOfCharacter(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) DecodeUtf8(text, pos);
    return pos;
}

namespace {

enum class TagKind { Bold, Italic, Size, Color };

// kind has no default, so it may be read only after ReadTag returned true; size and color are
// filled just by opening tags of their kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    int size = 0;
    Color color;
    size_t length = 0; // bytes including < and >
};

// The match is exact and case-sensitive, and out is left untouched when no name fits.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
                                  {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
                                  {"yellow", {1, 1, 0, 1}},     {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
                                  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}};
    for (const auto& n : names)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Reads a tag starting at text[pos] == '<'; false if it is not one we know.
bool ReadTag(std::string_view text, size_t pos, Tag& tag) {
    // The body runs to the nearest '>'. In "< b <i>" it is " b <i", which matches nothing, so the
    // first '<' becomes text and the real tag is found later.
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    tag.length = end - pos + 1;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    // A closing size or color tag must be bare: "</size=20>" is refused.
    if (tag.closing) {
        if (body == "size") tag.kind = TagKind::Size;
        else if (body == "color") tag.kind = TagKind::Color;
        else return false;
        return true;
    }
    if (body.starts_with("size=")) {
        std::string_view v = body.substr(5);
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must fill the whole value, so "12px" and an empty value fail, as do sizes
        // outside 1 to 1000.
        if (ec != std::errc() || p != v.data() + v.size() || n <= 0 || n > 1000) return false;
        tag.kind = TagKind::Size;
        tag.size = n;
        return true;
    }
    if (body.starts_with("color=")) {
        std::string v(body.substr(6));
        // The length test keeps a single quote character from counting as both the opening and the
        // closing quote.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        tag.kind = TagKind::Color;
        return Color::FromHex(v, tag.color) || NamedColor(v, tag.color);
    }
    return false;
}

} // namespace

std::vector<StyledChar> RichText::Parse(std::string_view text, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // Nested bold or italic looks the same at any depth, so a counter is enough. Size and color
    // need stacks to restore the outer value: "<size=20>a<size=30>b</size>c" gives 20, 30, 20.
    int boldDepth = 0, italicDepth = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            Tag tag;
            if (ReadTag(text, pos, tag)) {
                // Stays true unless a closing tag finds nothing open; then the '<' is decoded
                // below as a character, and the rest of the tag follows it as text.
                bool consumed = true;
                switch (tag.kind) {
                case TagKind::Bold:
                    if (!tag.closing) ++boldDepth;
                    else if (boldDepth > 0) --boldDepth;
                    else consumed = false;
                    break;
                case TagKind::Italic:
                    if (!tag.closing) ++italicDepth;
                    else if (italicDepth > 0) --italicDepth;
                    else consumed = false;
                    break;
                case TagKind::Size:
                    if (!tag.closing) sizes.push_back(tag.size);
                    else if (!sizes.empty()) sizes.pop_back();
                    else consumed = false;
                    break;
                case TagKind::Color:
                    if (!tag.closing) colors.push_back(tag.color);
                    else if (!colors.empty()) colors.pop_back();
                    else consumed = false;
                    break;
                }
                if (consumed) {
                    pos += tag.length;
                    continue;
                }
            }
        }
        StyledChar c;
        // Taken before DecodeUtf8 moves pos. Skipped tags still count: in "<b>x" the x has index
        // 3.
        c.sourceIndex = pos;
        c.codepoint = DecodeUtf8(text, pos);
        c.bold = boldDepth > 0;
        c.italic = italicDepth > 0;
        c.size = sizes.empty() ? 0 : sizes.back();
        c.hasColor = !colors.empty();
        if (c.hasColor) c.color = colors.back();
        out.push_back(c);
    }
    return out;
}

} // namespace bm
