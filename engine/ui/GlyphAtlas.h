#pragma once
// GlyphAtlas: 8-bit coverage bitmaps (CPU memory) holding rasterised glyphs, packed in shelves
// on pages of one size. When the newest page is full a new page is opened, so glyphs already
// placed keep their place: a screen of many characters (a page of Chinese) grows the atlas
// instead of pushing out what it drew first. Only when `maxPages` are full does the atlas
// clear itself and advance its generation; anything that kept coordinates must then ask again.
// The renderer uploads each page whose version changed.

#include "engine/core/Status.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bm {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024, int maxPages = 8);

    // Size of one page in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int maxPages() const { return maxPages_; }
    // Pages in use; at least one.
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Row 0 is the top row of the page.
    const std::vector<uint8_t>& pixels(int page = 0) const { return pages_[static_cast<size_t>(page)].pixels; }
    uint8_t At(int page, int x, int y) const { return pixels(page)[static_cast<size_t>(y) * width_ + x]; }
    // Changes whenever any page's pixels change.
    uint64_t version() const { return version_; }
    // Changes whenever this page's pixels change.
    uint64_t pageVersion(int page) const { return pages_[static_cast<size_t>(page)].version; }
    // Changes whenever the atlas is cleared.
    uint64_t generation() const { return generation_; }

    struct Slot {
        int x, y; // top-left pixel
        int page;
    };
    // Copies a w × h coverage bitmap (rows top first, `pitch` bytes apart) into a free place,
    // on a new page if the newest is full. Empty when it is larger than a page or every page
    // is full.
    std::optional<Slot> Add(int w, int h, const uint8_t* src, int pitch);
    // Back to one empty page, advancing the generation.
    void Clear();

private:
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t version = 1;
    };
    std::optional<Slot> AddToPage(int index, int w, int h, const uint8_t* src, int pitch);

    int width_, height_, maxPages_;
    std::vector<Page> pages_;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

} // namespace bm
