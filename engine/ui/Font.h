#pragma once
// Font: a font family (regular, bold, italic, bold italic faces) plus an ordered list of
// fallback face sets, rasterised with FreeType into the shared glyph atlas. A family is
// described by assets/fonts/<name>.json:
//   { "regular": "DejaVuSans.ttf", "bold": "...", "italic": "...", "boldItalic": "...",
//     "fallbacks": [ { "regular": { "file": "wqy-microhei.ttc", "index": 0 } } ] }
// A face is a file name beside the description, or { "file", "index" } for one face of a
// collection (.ttc). Each character is drawn by the first face set, in order, whose face has
// it; a character no set has is drawn as the family's own replacement box, with one warning
// per character. Fallback faces are read when a character first needs them. A fallback set
// with "languages": ["ja-jp", ...] is consulted only while the text language
// (SetTextLanguage) is one of them, so one script can take a language's own letter forms.
//
// Within a set, a style it does not list is made from the face it has: bold is emboldened,
// italic slanted (bold italic starts from the bold face when there is one). A listed face
// whose file is missing or unreadable counts as not listed (with a warning). A family without
// a usable regular face does not open. Sizes are whole pixels.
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
#include <vector>

namespace bm {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
    float advance = 0;          // pixels
    int bearingX = 0;           // left edge of the bitmap from the pen
    int bearingY = 0;           // top edge of the bitmap above the baseline
    int width = 0, height = 0;  // bitmap size
    int atlasX = 0, atlasY = 0; // top-left in its atlas page
    int page = 0;               // atlas page
    uint64_t generation = 0;    // atlas generation the coordinates belong to
    int faceSet = 0;            // 0 the family's own faces, then the fallbacks in order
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
    // The language texts are written in (a language key, e.g. "ja-jp"); a change clears the
    // atlas, so every text lays out again with the faces of the new language.
    static void SetTextLanguage(const std::string& language);
    static const std::string& TextLanguage();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const Glyph& GetGlyph(char32_t codepoint, FontStyle style, int pixelSize);
    // Line metrics of the family's own face for `style`.
    FontMetrics GetMetrics(FontStyle style, int pixelSize);
    // Line metrics of the face that draws `codepoint`.
    FontMetrics GetMetrics(char32_t codepoint, FontStyle style, int pixelSize);
    // True if some face set (the family's own or a fallback) has the character.
    bool HasGlyph(char32_t codepoint, FontStyle style);
    // Family name stored in the face that draws `codepoint` (empty without a face).
    std::string FaceFamilyName(char32_t codepoint, FontStyle style);

private:
    Font() = default;
    struct Face;
    struct FaceSet;
    struct Pick {
        Face* face = nullptr;
        int set = 0;
        bool embolden = false, slant = false;
    };
    // Opens a face set on first use; false if it has no usable regular face.
    bool OpenSet(int index);
    Pick Choose(char32_t codepoint, FontStyle style);
    Pick PickInSet(int set, FontStyle style);
    void SetSize(Face* face, int pixelSize);

    std::string name_;
    std::vector<std::unique_ptr<FaceSet>> sets_; // [0] the family's own faces
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
    uint64_t language_ = 0; // the text language's count of changes that glyphs_ was made for
};

} // namespace bm
