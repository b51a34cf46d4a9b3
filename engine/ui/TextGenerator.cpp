/*
 * Breaks a styled text into lines, measures them and places a quad for each glyph that has a
 * bitmap. Layout resolves the style and pixel size of each character, then BreakLines splits and
 * Measure sizes the lines; Populate aligns the result and emits quads, while the preferred sizes
 * stop after measuring. Glyphs are fetched in scaled pixels and divided by the scale, so widths
 * and heights are in canvas units. All paths share Advance, which keeps measured and drawn
 * positions equal.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace bm {

namespace {

// Slack for float rounding, so that a line exactly as wide or high as the rectangle still fits.
constexpr float Epsilon = 1e-3f;

// A character with its final style and pixel size, after tags and scale have been applied.
struct Measured {
    StyledChar c;
    FontStyle style;
    int pixelSize;
};

// Newline is left out on purpose: it always ends a line and is handled separately.
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Characters that never start a line (closing marks, small kana, the prolonged sound mark) and
// those that never end one (opening marks).
bool NeverStartsALine(char32_t cp) {
    // ASCII marks are listed too, so a Latin full stop or bracket after a CJK character stays on
    // that character's line.
    static constexpr std::u32string_view marks = U"、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』】〕〉》〙〗〟’”…‥"
                                                 U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ)]},.!?:;%";
    return marks.find(cp) != std::u32string_view::npos;
}
bool NeverEndsALine(char32_t cp) {
    static constexpr std::u32string_view marks = U"（［｛「『【〔〈《〘〖〝‘“([{";
    return marks.find(cp) != std::u32string_view::npos;
}

// Whether a line may break between `before` and `after` without a space.
bool BreaksBetween(char32_t before, char32_t after) {
    return (IsCjk(before) || IsCjk(after)) && !NeverStartsALine(after) && !NeverEndsALine(before);
}

class Layout {
public:
    // Keeps a reference to the settings, which must outlive the layout. The scale has to be set
    // before the loop, because PixelSize uses it.
    Layout(std::string_view text, const TextSettings& s) : s_(s) {
        scale_ = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
        for (const StyledChar& c : RichText::Parse(text, s.richText)) {
            // Relies on FontStyle being coded in bits, 1 for bold and 2 for italic: a Bold text
            // with an italic tag gives 1 | 2 = 3.
            int style = static_cast<int>(s.fontStyle) | (c.bold ? 1 : 0) | (c.italic ? 2 : 0);
            int size = c.size > 0 ? c.size : s.fontSize;
            chars_.push_back({c, static_cast<FontStyle>(style), PixelSize(size)});
        }
    }

    // Size 14 at scale 1.5 gives 21 pixels; tiny sizes are held at 1.
    int PixelSize(int size) const { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale_))); }

    // The width of character i in canvas units. Only a tab looks at x, the distance from the
    // line's start.
    float Advance(size_t i, float x) {
        const Measured& m = chars_[i];
        if (m.c.codepoint == U'\n' || m.c.codepoint == U'\r') return 0.0f;
        if (m.c.codepoint == U'\t') {
            float tab = s_.font->GetGlyph(U' ', m.style, m.pixelSize).advance / scale_ * 4.0f;
            if (tab <= 0.0f) return 0.0f;
            // With tab stops every 16 units, x = 20 gives (1 + 1) * 16 - 20 = 12. The epsilon
            // makes an x just short of a stop count as on it, so the tab goes on to the next stop
            // instead of being almost invisible.
            return (std::floor(x / tab + Epsilon) + 1.0f) * tab - x;
        }
        return s_.font->GetGlyph(m.c.codepoint, m.style, m.pixelSize).advance / scale_;
    }

    // Splits the characters into lines: after a space, or between two characters where one is
    // CJK, unless the second never starts a line or the first never ends one. A line without such
    // a place breaks where the width runs out, carrying a closing mark down with the character
    // before it.
    std::vector<TextLine> BreakLines(bool wrap, float width) {
        std::vector<TextLine> lines;
        size_t n = chars_.size(), lineStart = 0, i = 0;
        // Not reset when a line is pushed; it counts only while it is greater than lineStart.
        size_t lastBreak = 0; // the first character of the next line at the latest break found
        float x = 0.0f;
        auto push = [&](size_t end) {
            TextLine line;
            line.firstChar = lineStart;
            line.endChar = end;
            lines.push_back(line);
            lineStart = end;
            x = 0.0f;
        };
        auto cp = [&](size_t k) { return chars_[k].c.codepoint; };
        while (i < n) {
            if (cp(i) == U'\n') {
                // The newline belongs to the line it ends.
                push(i + 1);
                ++i;
                continue;
            }
            const bool breakBefore = i > lineStart && (IsSpace(cp(i - 1)) || BreaksBetween(cp(i - 1), cp(i)));
            float adv = Advance(i, x);
            // The first character of a line is accepted however narrow the width, so every line
            // advances and the loop ends.
            if (wrap && i > lineStart && x + adv > width + Epsilon) {
                if (IsSpace(cp(i))) {
                    push(i + 1); // the space ends the line and takes no room
                    ++i;
                    continue;
                }
                if (breakBefore) {
                    push(i);
                    continue;
                }
                if (lastBreak > lineStart) {
                    push(lastBreak);
                    // Goes back to the break and measures the moved characters again from x = 0.
                    // In "one two" with room for five characters, the w overflows, "one " is
                    // pushed and i returns to the t.
                    i = lineStart;
                    continue;
                }
                // With room for four characters, "abcd." becomes "abc" and "d.". The second
                // condition leaves at least one character on the line above.
                const bool carry = NeverStartsALine(cp(i)) && i - 1 > lineStart;
                push(carry ? i - 1 : i);
                i = lineStart;
                continue;
            }
            if (breakBefore) lastBreak = i;
            x += adv;
            ++i;
        }
        // Empty text still yields one line, and a final newline yields an empty line after it:
        // "a\n" has two lines.
        if (lineStart < n || lines.empty() || chars_.back().c.codepoint == U'\n') push(n);
        for (TextLine& line : lines) Measure(line);
        return lines;
    }

    void Measure(TextLine& line) {
        float x = 0.0f, width = 0.0f;
        float ascent = 0.0f, descent = 0.0f, height = 0.0f;
        auto addMetrics = [&](FontMetrics fm) {
            ascent = std::max(ascent, fm.ascender / scale_);
            descent = std::max(descent, fm.descender / scale_);
            height = std::max(height, fm.lineHeight / scale_);
        };
        for (size_t i = line.firstChar; i < line.endChar; ++i) {
            x += Advance(i, x);
            // Updated only at visible characters, so trailing spaces do not shift centred or
            // right-aligned lines.
            if (!IsSpace(chars_[i].c.codepoint) && chars_[i].c.codepoint != U'\n') width = x;
            // A line is as tall as the faces that draw it (a fallback face may reach higher).
            addMetrics(s_.font->GetMetrics(chars_[i].c.codepoint, chars_[i].style, chars_[i].pixelSize));
        }
        // An empty line has no character to take its height from, so it uses the text's base style
        // and size.
        if (line.firstChar == line.endChar) addMetrics(s_.font->GetMetrics(s_.fontStyle, PixelSize(s_.fontSize)));
        line.width = width;
        line.ascent = ascent;
        // Spacing scales the height but not the ascent, so the extra room falls below the text.
        line.height = std::max(height, ascent + descent) * s_.lineSpacing;
    }

    const Measured& operator[](size_t i) const { return chars_[i]; }
    size_t size() const { return chars_.size(); }
    float scale() const { return scale_; }

private:
    const TextSettings& s_;
    float scale_ = 1.0f;
    std::vector<Measured> chars_;
};

} // namespace

bool TextGenerator::Populate(std::string_view text, const TextSettings& s) {
    glyphs_.clear();
    lines_.clear();
    visibleLines_ = 0;
    firstInvisible_ = text.size();
    totalHeight_ = maxLineWidth_ = 0.0f;
    if (!s.font) return false;

    // An atlas whose every page is full is cleared while glyphs are gathered; lay out again so
    // every quad is current.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Taken before the first glyph is requested, since measuring can already fill the atlas.
        uint64_t generation = Font::Atlas().generation();
        glyphs_.clear();
        Layout layout(text, s);
        lines_ = layout.BreakLines(s.wrap, s.extents.x);

        float top = 0.0f;
        visibleLines_ = 0;
        firstInvisible_ = text.size();
        for (size_t li = 0; li < lines_.size(); ++li) {
            TextLine& line = lines_[li];
            line.top = top;
            top += line.height;
            maxLineWidth_ = std::max(maxLineWidth_, line.width);
            bool fits = !s.truncate || top <= s.extents.y + Epsilon;
            if (fits && visibleLines_ == li) {
                visibleLines_ = li + 1;
            } else if (firstInvisible_ == text.size() && line.firstChar < layout.size()) {
                firstInvisible_ = layout[line.firstChar].c.sourceIndex;
            }
        }
        totalHeight_ = top;

        float shownHeight = visibleLines_ > 0 ? lines_[visibleLines_ - 1].top + lines_[visibleLines_ - 1].height : 0.0f;
        // Height above the rectangle's bottom. For 40 units of lines in 100, Upper gives 100,
        // Middle 70 and Lower 40; lines taller than the rectangle spill over both edges when in
        // the middle.
        float blockTop = s.extents.y - (s.extents.y - shownHeight) * VerticalFractionFromTop(s.alignment);
        GlyphAtlas& atlas = Font::Atlas();
        float inv = 1.0f / layout.scale();
        for (size_t li = 0; li < visibleLines_; ++li) {
            const TextLine& line = lines_[li];
            float x = (s.extents.x - line.width) * HorizontalFraction(s.alignment);
            float baseline = blockTop - line.top - line.ascent;
            // Counted from the line's start rather than the rectangle's, so tabs come out as they
            // were measured under any alignment.
            float pen = 0.0f;
            for (size_t i = line.firstChar; i < line.endChar; ++i) {
                const Measured& m = layout[i];
                float adv = layout.Advance(i, pen);
                char32_t cp = m.c.codepoint;
                if (!IsSpace(cp) && cp != U'\n' && cp != U'\r') {
                    const Glyph& g = s.font->GetGlyph(cp, m.style, m.pixelSize);
                    if (g.width > 0 && g.height > 0) {
                        GlyphQuad q;
                        // bearingY is the bitmap's top above the baseline: 10 with a height of 12
                        // at scale 2 puts the bottom 1 unit below it.
                        q.rect = {x + pen + static_cast<float>(g.bearingX) * inv, baseline + static_cast<float>(g.bearingY - g.height) * inv,
                                  static_cast<float>(g.width) * inv, static_cast<float>(g.height) * inv};
                        q.uvTopLeft = {static_cast<float>(g.atlasX) / static_cast<float>(atlas.width()),
                                       static_cast<float>(g.atlasY) / static_cast<float>(atlas.height())};
                        q.uvBottomRight = {static_cast<float>(g.atlasX + g.width) / static_cast<float>(atlas.width()),
                                           static_cast<float>(g.atlasY + g.height) / static_cast<float>(atlas.height())};
                        q.page = g.page;
                        // A tag's alpha is multiplied by the text's, so fading the text fades
                        // coloured parts too.
                        q.color = m.c.hasColor ? Color(m.c.color.r, m.c.color.g, m.c.color.b, m.c.color.a * s.color.a) : s.color;
                        q.sourceIndex = m.c.sourceIndex;
                        glyphs_.push_back(q);
                    }
                }
                pen += adv;
            }
        }
        // An unchanged generation means the quads gathered in this pass are all current.
        if (Font::Atlas().generation() == generation) break;
    }
    return true;
}

// Newlines still split the text, so this is the width of the widest line.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0.0f;
    TextSettings s = settings;
    s.wrap = false;
    Layout layout(text, s);
    float w = 0.0f;
    for (const TextLine& line : layout.BreakLines(false, 0.0f)) w = std::max(w, line.width);
    return w;
}

// Breaks lines just as Populate does, so for equal settings and width it agrees with
// totalHeight().
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    if (!settings.font) return 0.0f;
    Layout layout(text, settings);
    float h = 0.0f;
    for (const TextLine& line : layout.BreakLines(settings.wrap, width)) h += line.height;
    return h;
}

} // namespace bm
