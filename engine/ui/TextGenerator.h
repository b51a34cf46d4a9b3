#pragma once
// TextGenerator: lays out a (rich) text in a rectangle: line breaks, tabs, word wrapping,
// alignment and vertical truncation, producing one quad per visible glyph.
//
// Units are canvas units; glyphs are rasterised at fontSize × scaleFactor pixels and measured
// back in canvas units. The rectangle's lower-left corner is the origin of the output.
// Wrapping breaks after the last space that still fits; a word longer than the width breaks
// inside the word. Tab stops are every four space widths. With truncation a line that does
// not fit entirely below the top is not shown, nor any line after it.

#include "engine/core/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // horizontal overflow: wrap (true) or overflow
    bool truncate = true;  // vertical overflow: truncate (true) or overflow
    glm::vec2 extents{0}; // width and height of the rectangle
    Color color = Color::White();
};

struct GlyphQuad {
    Rect rect;            // canvas units, origin at the rectangle's lower-left corner
    // Atlas coordinates of the glyph's top-left and bottom-right corners: u to the right, v down
    // the bitmap rows (row 0 of the atlas at v = 0).
    glm::vec2 uvTopLeft{0}, uvBottomRight{0};
    int page = 0;         // atlas page the coordinates are on
    Color color;
    size_t sourceIndex;   // byte offset of the character in the source text
};

struct TextLine {
    size_t firstChar = 0; // index into the styled characters
    size_t endChar = 0;
    float width = 0;      // without trailing spaces
    float height = 0;     // line height including line spacing
    float top = 0;        // distance of the line's top below the rectangle's top
    float ascent = 0;
};

class TextGenerator {
public:
    // Lays out `text`; false when there is no font.
    bool Populate(std::string_view text, const TextSettings& settings);

    const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    // Number of lines shown (all of them unless truncated).
    size_t visibleLineCount() const { return visibleLines_; }
    // Byte offset in the source text of the first character that is not shown; the text's
    // length when everything fits.
    size_t firstInvisibleIndex() const { return firstInvisible_; }
    // Height of all lines (shown or not) and width of the widest line.
    float totalHeight() const { return totalHeight_; }
    float maxLineWidth() const { return maxLineWidth_; }

    // Width of the text without wrapping.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    // Height of the text wrapped to `width` (no truncation).
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

private:
    std::vector<GlyphQuad> glyphs_;
    std::vector<TextLine> lines_;
    size_t visibleLines_ = 0;
    size_t firstInvisible_ = 0;
    float totalHeight_ = 0;
    float maxLineWidth_ = 0;
};

} // namespace bm
