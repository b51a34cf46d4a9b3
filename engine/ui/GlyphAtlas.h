#pragma once
// GlyphAtlas: one 8-bit coverage bitmap (CPU memory) holding rasterised glyphs, packed in
// shelves. When it is full it is cleared and its generation advances: anything that kept
// coordinates into it must ask again. The renderer uploads it when `version` changed.

#include "engine/core/Status.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bm {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top row of the bitmap.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Changes whenever the pixels change.
    uint64_t version() const { return version_; }
    // Changes whenever the atlas is cleared.
    uint64_t generation() const { return generation_; }

    struct Slot {
        int x, y; // top-left pixel
    };
    // Copies a w × h coverage bitmap (rows top first, `pitch` bytes apart) into a free place.
    // Empty when it does not fit in the remaining space (or at all).
    std::optional<Slot> Add(int w, int h, const uint8_t* src, int pitch);
    void Clear();

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

} // namespace bm
