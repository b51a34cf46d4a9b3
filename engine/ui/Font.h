#pragma once
// Font: a font family (regular, bold, italic, bold italic faces) rasterised with FreeType into
// the shared glyph atlas. A family is described by assets/fonts/<name>.json:
//   { "regular": "DejaVuSans.ttf", "bold": "...", "italic": "...", "boldItalic": "..." }
// Styles the family does not list fall back to the regular face; so does a listed face whose
// file is missing or unreadable (with a warning when the family is opened). A family without
// a usable regular face does not open. A character no face has is drawn as the face's
// replacement box, with one warning per character. Sizes are whole pixels.
//
//   auto font = Font::Load("DejaVuSans");        // cached; null (and an error logged once) if missing
//   const Glyph& g = font->GetGlyph(U'A', FontStyle::Bold, 24);
//
// Main thread only.

#include "engine/core/Status.h"
#include "engine/ui/GlyphAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace bm {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
    float advance = 0;          // pixels
    int bearingX = 0;           // left edge of the bitmap from the pen
    int bearingY = 0;           // top edge of the bitmap above the baseline
    int width = 0, height = 0;  // bitmap size
    int atlasX = 0, atlasY = 0; // top-left in the atlas
    uint64_t generation = 0;    // atlas generation the coordinates belong to
};

struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below the baseline (positive)
    float lineHeight = 0; // baseline to baseline
};

class Font {
public:
    // The family texts use when theirs cannot be loaded.
    static constexpr const char* DefaultFamily = "DejaVuSans";
    // Larger face files are refused (font files of whole scripts stay well below).
    static constexpr uintmax_t MaxFaceBytes = uintmax_t{64} << 20;

    static std::shared_ptr<Font> Load(const std::string& name);
    // Opens the faces of a family description file (or a single .ttf/.otf file).
    static Result<std::shared_ptr<Font>> Open(const std::string& path);
    // The atlas all fonts rasterise into.
    static GlyphAtlas& Atlas();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const Glyph& GetGlyph(char32_t codepoint, FontStyle style, int pixelSize);
    FontMetrics GetMetrics(FontStyle style, int pixelSize);
    bool HasGlyph(char32_t codepoint, FontStyle style) const;

private:
    Font() = default;
    struct Face;
    Face* FaceFor(FontStyle style) const;
    void SetSize(Face* face, int pixelSize);

    std::string name_;
    std::unique_ptr<Face> faces_[4];
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
};

} // namespace bm
