#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace bm {

namespace {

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
    FT_Face face = nullptr;
    std::vector<uint8_t> data; // FreeType reads the file from memory for the face's lifetime
    int currentSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlyphAtlas& Font::Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Open(const std::string& path) {
    if (!Library()) return Status::Error("FreeType is not available");
    std::filesystem::path p(path);
    const char* keys[4] = {"regular", "bold", "italic", "boldItalic"};
    std::string files[4];
    if (p.extension() == ".json") {
        auto text = ReadTextFile(path);
        if (!text) return text.status();
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("regular") || !doc["regular"].is_string())
            return Status::Error(path + ": a font family needs a \"regular\" face file");
        for (int i = 0; i < 4; ++i) {
            if (!doc.contains(keys[i])) continue;
            if (!doc[keys[i]].is_string()) return Status::Error(path + ": \"" + keys[i] + "\" must be a file name");
            std::string file = doc[keys[i]].get<std::string>();
            // Faces live beside the description; no leaving the folder.
            if (file.empty() || std::filesystem::path(file).filename().string() != file)
                return Status::Error(path + ": face file \"" + file + "\" must be a plain file name");
            files[i] = (p.parent_path() / file).string();
        }
    } else {
        files[0] = path;
    }
    std::shared_ptr<Font> font(new Font());
    font->name_ = p.stem().string();
    for (int i = 0; i < 4; ++i) {
        if (files[i].empty()) continue;
        auto bytes = ReadBinaryFile(files[i]);
        if (!bytes) return bytes.status();
        auto face = std::make_unique<Face>();
        face->data = std::move(*bytes);
        if (FT_New_Memory_Face(Library(), face->data.data(), static_cast<FT_Long>(face->data.size()), 0, &face->face) != 0)
            return Status::Error(files[i] + ": not a font FreeType can read");
        font->faces_[i] = std::move(face);
    }
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
    auto& cache = FontCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Names are family names under assets/fonts, never paths.
    if (!Paths::IsSafeRelative(name) || name.find('/') != std::string::npos) {
        Log::Error("Font: \"{}\" is not a font name", name);
        return nullptr;
    }
    std::string dir = Paths::Join(Paths::AssetsPath(), "fonts");
    std::string path;
    for (const char* ext : {".json", ".ttf", ".otf"})
        if (FileExists(Paths::Join(dir, name + ext))) {
            path = Paths::Join(dir, name + ext);
            break;
        }
    if (path.empty()) {
        Log::Error("Font: no font \"{}\" in {}", name, dir);
        return nullptr;
    }
    auto font = Open(path);
    if (!font) {
        Log::Error("Font: {}", font.message());
        return nullptr;
    }
    cache[name] = *font;
    return *font;
}

Font::Face* Font::FaceFor(FontStyle style) const {
    int i = static_cast<int>(style);
    if (faces_[i]) return faces_[i].get();
    if (style == FontStyle::BoldItalic && faces_[1]) return faces_[1].get();
    return faces_[0].get();
}

void Font::SetSize(Face* face, int pixelSize) {
    if (face->currentSize == pixelSize) return;
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
    face->currentSize = pixelSize;
}

bool Font::HasGlyph(char32_t codepoint, FontStyle style) const {
    Face* face = FaceFor(style);
    return face && FT_Get_Char_Index(face->face, codepoint) != 0;
}

FontMetrics Font::GetMetrics(FontStyle style, int pixelSize) {
    Face* face = FaceFor(style);
    pixelSize = std::max(pixelSize, 1);
    SetSize(face, pixelSize);
    const FT_Size_Metrics& m = face->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f, static_cast<float>(m.height) / 64.0f};
}

const Glyph& Font::GetGlyph(char32_t codepoint, FontStyle style, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    GlyphAtlas& atlas = Atlas();
    auto key = std::make_tuple(static_cast<int>(style), pixelSize, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end() && (it->second.width == 0 || it->second.generation == atlas.generation())) return it->second;

    Face* face = FaceFor(style);
    SetSize(face, pixelSize);
    Glyph g;
    if (FT_Load_Char(face->face, codepoint, FT_LOAD_RENDER) != 0 && FT_Load_Char(face->face, 0xFFFD, FT_LOAD_RENDER) != 0) {
        glyphs_[key] = g;
        return glyphs_[key];
    }
    FT_GlyphSlot slot = face->face->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    if (g.width > 0 && g.height > 0) {
        auto place = atlas.Add(g.width, g.height, slot->bitmap.buffer, slot->bitmap.pitch);
        if (!place) {
            // Full: start a fresh atlas; texts rebuild their glyphs when they see the new generation.
            atlas.Clear();
            place = atlas.Add(g.width, g.height, slot->bitmap.buffer, slot->bitmap.pitch);
        }
        if (place) {
            g.atlasX = place->x;
            g.atlasY = place->y;
        } else {
            g.width = g.height = 0;
        }
        g.generation = atlas.generation();
    }
    glyphs_[key] = g;
    return glyphs_[key];
}

} // namespace bm
