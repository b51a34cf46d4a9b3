/*
 * Loads font families and rasterises their characters with FreeType into one glyph atlas shared by
 * all fonts. Load turns a name into a file and caches the Font that Open builds: a list of face
 * sets, the family's own first and then its fallbacks. GetGlyph picks a face through Choose, sets
 * its size, renders and caches the result. Cached glyphs go stale in two ways, a changed text
 * language or a cleared atlas, and GetGlyph checks for both on each call.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace bm {

namespace {

// Started on first use. A failed start is logged once and not tried again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("Font: FreeType failed to start");
        return l;
    }();
    return lib;
}

std::map<std::string, std::shared_ptr<Font>>& FontCache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

} // namespace

struct Font::Face {
    std::string file;
    int index = 0;               // face of a collection file
    FT_Face face = nullptr;
    std::vector<uint8_t> data;   // FreeType reads the file from memory for the face's lifetime
    int currentSize = 0;
    // The body runs before the members are destroyed, so the bytes in data still exist while
    // FreeType closes the face.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    Status Open() {
        auto bytes = ReadBinaryFile(file, MaxFaceBytes);
        if (!bytes) return bytes.status();
        data = std::move(*bytes);
        if (FT_New_Memory_Face(Library(), data.data(), static_cast<FT_Long>(data.size()), index, &face) != 0) {
            // Null marks the face as not open; the destructor and OpenSet both test for it.
            face = nullptr;
            data.clear();
            return Status::Error(fmt::format("{}: not a font FreeType can read (face {})", file, index));
        }
        return Status::Ok();
    }
};

// One set of the four styles; a fallback set is opened when a character first needs it.
struct Font::FaceSet {
    // Indexed by the FontStyle value, 0 being the regular face; a null entry is a style the set
    // does not have.
    std::unique_ptr<Face> faces[4];
    std::vector<std::string> languages; // consulted only in these text languages (empty: in all)
    bool opened = false;
    bool usable = false; // has its regular face
};

// Since all fonts share it, a Clear caused by one font makes the glyphs of the others stale too;
// they notice by the generation number.
GlyphAtlas& Font::Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

namespace {

struct TextLanguageState {
    std::string key;
    uint64_t changes = 0;
};

TextLanguageState& TextLanguageNow() {
    static TextLanguageState state;
    return state;
}

} // namespace

// Fonts are not visited here. Each compares its language_ with the change counter at its next
// GetGlyph and drops its glyphs then; setting the same language again costs nothing.
void Font::SetTextLanguage(const std::string& language) {
    TextLanguageState& state = TextLanguageNow();
    if (state.key == language) return;
    state.key = language;
    ++state.changes;
    Atlas().Clear();
}

const std::string& Font::TextLanguage() { return TextLanguageNow().key; }

// Defined here because destroying the unique_ptrs in sets_ needs the complete FaceSet.
Font::~Font() = default;

namespace {

// The order follows the style bits: 1 is bold, 2 is italic, and 3 is both.
const char* const StyleKeys[4] = {"regular", "bold", "italic", "boldItalic"};

// A face entry of a description: "File.ttf" or {"file": "File.ttc", "index": 1}.
Status ReadFaceEntry(const std::filesystem::path& description, const nlohmann::json& entry, const char* key, std::string& file,
                     int& index) {
    const std::string where = description.string() + ": \"" + key + "\"";
    index = 0;
    if (entry.is_string()) {
        file = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
        file = entry["file"].get<std::string>();
        if (entry.contains("index")) {
            // The range is tested on the 64-bit value before it is narrowed, so 4294967296 is
            // refused instead of becoming face 0.
            if (!entry["index"].is_number_integer() || entry["index"].get<int64_t>() < 0 || entry["index"].get<int64_t>() > 255)
                return Status::Error(where + ": \"index\" must be a face number from 0 to 255");
            index = entry["index"].get<int>();
        }
    } else {
        return Status::Error(where + " must be a file name or {\"file\", \"index\"}");
    }
    // Faces live beside the description; no leaving the folder.
    if (file.empty() || std::filesystem::path(file).filename().string() != file)
        return Status::Error(where + ": face file \"" + file + "\" must be a plain file name");
    file = (description.parent_path() / file).string();
    return Status::Ok();
}

} // namespace

// Accepts a .json family description or a single font file; both end up as sets_[0], with any
// fallbacks after it in order of preference.
Result<std::shared_ptr<Font>> Font::Open(const std::string& path) {
    if (!Library()) return Status::Error("FreeType is not available");
    std::filesystem::path p(path);
    std::shared_ptr<Font> font(new Font());
    font->name_ = p.stem().string();
    // Only reads the description and opens no face, so a mistake in any fallback is reported
    // before a font file is touched.
    auto addSet = [&](const nlohmann::json& doc, const std::string& what) -> Status {
        if (!doc.is_object() || !doc.contains("regular")) return Status::Error(path + ": " + what + " needs a \"regular\" face");
        auto set = std::make_unique<FaceSet>();
        for (int i = 0; i < 4; ++i) {
            // A missing style is no error; PickInSet makes it from another face.
            if (!doc.contains(StyleKeys[i])) continue;
            auto face = std::make_unique<Face>();
            if (Status read = ReadFaceEntry(p, doc[StyleKeys[i]], StyleKeys[i], face->file, face->index); !read) return read;
            set->faces[i] = std::move(face);
        }
        if (doc.contains("languages")) {
            const nlohmann::json& languages = doc["languages"];
            if (!languages.is_array() || languages.empty() ||
                !std::all_of(languages.begin(), languages.end(), [](const nlohmann::json& l) { return l.is_string(); }))
                return Status::Error(path + ": " + what + ": \"languages\" must be a list of language keys");
            for (const auto& l : languages) set->languages.push_back(l.get<std::string>());
        }
        font->sets_.push_back(std::move(set));
        return Status::Ok();
    };
    if (p.extension() == ".json") {
        auto text = ReadTextFile(path);
        if (!text) return text.status();
        // With exceptions off, malformed text gives a discarded value, which is not an object, so
        // addSet reports it.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (Status own = addSet(doc, "a font family"); !own) return own;
        if (doc.contains("fallbacks")) {
            if (!doc["fallbacks"].is_array()) return Status::Error(path + ": \"fallbacks\" must be a list of face sets");
            for (size_t i = 0; i < doc["fallbacks"].size(); ++i)
                if (Status fb = addSet(doc["fallbacks"][i], fmt::format("fallback {}", i)); !fb) return fb;
        }
    } else {
        auto set = std::make_unique<FaceSet>();
        set->faces[0] = std::make_unique<Face>();
        set->faces[0]->file = path;
        font->sets_.push_back(std::move(set));
    }
    // The family's own faces open now: without its regular face a family has nothing to fall back to.
    if (Status regular = font->sets_[0]->faces[0]->Open(); !regular) return regular;
    if (!font->OpenSet(0)) return Status::Error(path + ": the regular face cannot be used");
    return font;
}

bool Font::OpenSet(int index) {
    FaceSet& set = *sets_[static_cast<size_t>(index)];
    if (set.opened) return set.usable;
    // Set before trying, so a set with broken files is attempted and logged once, not for every
    // character.
    set.opened = true;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<Face>& face = set.faces[i];
        if (!face || face->face) continue;
        if (Status opened = face->Open(); !opened) {
            if (index == 0)
                Log::Warning("Font {}: the {} face cannot be used ({}); its text is made from the regular face", name_, StyleKeys[i],
                             opened.message());
            else
                Log::Warning("Font {}: the {} face of fallback {} cannot be used ({})", name_, StyleKeys[i], index, opened.message());
            // A face that failed is removed, so PickInSet treats it like one that was never
            // listed.
            face.reset();
        }
    }
    set.usable = set.faces[0] != nullptr;
    return set.usable;
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
    auto& cache = FontCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Names are family names under assets/fonts, never paths.
    if (!Paths::IsSafeRelative(name) || name.find('/') != std::string::npos) {
        Log::ErrorOnce("Font: \"{}\" is not a font name", name);
        return nullptr;
    }
    std::string dir = Paths::Join(Paths::AssetsPath(), "fonts");
    std::string path;
    // The first match wins: a .json description takes precedence over a .ttf or .otf of the same
    // name.
    for (const char* ext : {".json", ".ttf", ".otf"})
        if (FileExists(Paths::Join(dir, name + ext))) {
            path = Paths::Join(dir, name + ext);
            break;
        }
    if (path.empty()) {
        Log::ErrorOnce("Font: no font \"{}\" in {}", name, dir);
        return nullptr;
    }
    auto font = Open(path);
    if (!font) {
        Log::ErrorOnce("Font: {}", font.message());
        return nullptr;
    }
    // Failures are not cached, so a later Load looks for the file again. The cache's shared_ptr
    // keeps each loaded font alive.
    cache[name] = *font;
    return *font;
}

// Needs a usable set, since the regular face is the last resort. The two flags ask GetGlyph to
// embolden and to slant. For bold italic, a set with a bold face gives that one slanted, a set
// with only an italic face gives it emboldened, and one with neither gives the regular face with
// both.
Font::Pick Font::PickInSet(int set, FontStyle style) {
    FaceSet& s = *sets_[static_cast<size_t>(set)];
    const int st = static_cast<int>(style);
    const bool bold = (st & 1) != 0, italic = (st & 2) != 0;
    if (s.faces[st]) return {s.faces[st].get(), set, false, false};
    if (style == FontStyle::BoldItalic && s.faces[1]) return {s.faces[1].get(), set, false, true};
    if (style == FontStyle::BoldItalic && s.faces[2]) return {s.faces[2].get(), set, true, false};
    return {s.faces[0].get(), set, bold, italic};
}

Font::Pick Font::Choose(char32_t codepoint, FontStyle style) {
    const std::string& language = TextLanguage();
    for (int set = 0; set < static_cast<int>(sets_.size()); ++set) {
        const std::vector<std::string>& only = sets_[static_cast<size_t>(set)]->languages;
        // Tested before OpenSet, so sets meant for other languages are not read from disk.
        if (!only.empty() && std::find(only.begin(), only.end(), language) == only.end()) continue;
        if (!OpenSet(set)) continue;
        Pick pick = PickInSet(set, style);
        // Index 0 means the face lacks the character. The picked face is the one asked: if the
        // bold face lacks it, the search moves to the next set, not to this set's regular face.
        if (FT_Get_Char_Index(pick.face->face, codepoint) != 0) return pick;
    }
    // No set has the character, so the family's own face supplies its missing-glyph shape.
    return PickInSet(0, style);
}

// An FT_Face holds one size at a time and all callers share it, so this must come before reading
// metrics or loading a glyph.
void Font::SetSize(Face* face, int pixelSize) {
    if (face->currentSize == pixelSize) return;
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
    face->currentSize = pixelSize;
}

bool Font::HasGlyph(char32_t codepoint, FontStyle style) {
    Pick pick = Choose(codepoint, style);
    // Choose also returns a face when none has the character, so the index has to be tested again.
    return FT_Get_Char_Index(pick.face->face, codepoint) != 0;
}

std::string Font::FaceFamilyName(char32_t codepoint, FontStyle style) {
    Pick pick = Choose(codepoint, style);
    return pick.face->face->family_name ? pick.face->face->family_name : "";
}

namespace {

FontMetrics MetricsOf(FT_Face face) {
    const FT_Size_Metrics& m = face->size->metrics;
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline: an
    // ascender of 960 is 15 pixels, and a descender of -256 becomes 4.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f, static_cast<float>(m.height) / 64.0f};
}

} // namespace

FontMetrics Font::GetMetrics(FontStyle style, int pixelSize) {
    Pick pick = PickInSet(0, style);
    SetSize(pick.face, std::max(pixelSize, 1));
    return MetricsOf(pick.face->face);
}

FontMetrics Font::GetMetrics(char32_t codepoint, FontStyle style, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    // Going through GetGlyph reuses the cached choice of set and makes sure that set is open.
    int set = GetGlyph(codepoint, style, pixelSize).faceSet;
    Pick pick = PickInSet(set, style);
    // Needed even after GetGlyph, because a cache hit there leaves the face at whatever size was
    // used last.
    SetSize(pick.face, pixelSize);
    return MetricsOf(pick.face->face);
}

const Glyph& Font::GetGlyph(char32_t codepoint, FontStyle style, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    GlyphAtlas& atlas = Atlas();
    // The faces of another text language may draw the cached characters differently.
    if (language_ != TextLanguageNow().changes) {
        glyphs_.clear();
        language_ = TextLanguageNow().changes;
    }
    auto key = std::make_tuple(static_cast<int>(style), pixelSize, codepoint);
    auto it = glyphs_.find(key);
    // A glyph without a picture, such as a space, holds no atlas area and stays valid; the others
    // must belong to the current atlas generation or they are rendered again.
    if (it != glyphs_.end() && (it->second.width == 0 || it->second.generation == atlas.generation())) return it->second;

    Pick pick = Choose(codepoint, style);
    FT_Face face = pick.face->face;
    SetSize(pick.face, pixelSize);
    Glyph g;
    g.faceSet = pick.set;
    // A character no face has is drawn as the family's replacement box, and said once.
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0 && codepoint >= U' ')
        Log::WarningOnce("Font {}: no glyph for U+{:04X}; it is shown as a box", name_, static_cast<uint32_t>(codepoint));
    // Embedded bitmaps are ignored so that the glyph is an outline, which slanting requires.
    bool loaded = FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) == 0;
    if (loaded) {
        // A style the face set lacks is made from the face it has.
        if (pick.slant) FT_GlyphSlot_Oblique(face->glyph);
        if (pick.embolden) FT_GlyphSlot_Embolden(face->glyph);
        loaded = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }
    if (!loaded) {
        glyphs_[key] = g;
        return glyphs_[key];
    }
    FT_GlyphSlot slot = face->glyph;
    // Read after emboldening, which widens the advance too. The unit is 1/64 pixel, so 704 is 11
    // pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    if (g.width > 0 && g.height > 0) {
        auto place = atlas.Add(g.width, g.height, slot->bitmap.buffer, slot->bitmap.pitch);
        if (!place) {
            // Every page is full: start afresh; texts rebuild their glyphs when they see the new generation.
            atlas.Clear();
            place = atlas.Add(g.width, g.height, slot->bitmap.buffer, slot->bitmap.pitch);
        }
        if (place) {
            g.atlasX = place->x;
            g.atlasY = place->y;
            g.page = place->page;
        } else {
            // If even the emptied atlas has no room, the glyph keeps its advance but draws
            // nothing, and its zero width lets the cache keep it.
            g.width = g.height = 0;
        }
        // Read after the possible Clear above, so the glyph carries the generation it was really
        // placed in.
        g.generation = atlas.generation();
    }
    glyphs_[key] = g;
    return glyphs_[key];
}

} // namespace bm
