/*
 * Packs bitmaps left to right on shelves, each as tall as its tallest bitmap. Add tries the newest
 * page, then opens another while the page limit allows. At the limit it returns empty, and the
 * caller must call Clear before space is free again.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace bm {

namespace {
constexpr int AtlasPadding = 1;
}

GlyphAtlas::GlyphAtlas(int width, int height, int maxPages) : width_(width), height_(height), maxPages_(std::max(maxPages, 1)) {
    pages_.push_back({std::vector<uint8_t>(static_cast<size_t>(width_) * height_, 0)});
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::AddToPage(int index, int w, int h, const uint8_t* src, int pitch) {
    Page& page = pages_[static_cast<size_t>(index)];
    // A full shelf closes and the next starts below its tallest bitmap; earlier shelves are not
    // revisited.
    if (page.shelfX + w + AtlasPadding > width_) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h + AtlasPadding > height_) return std::nullopt;
    // A 10-wide bitmap on an empty shelf lands at x 1 and moves shelfX to 11, so the next starts
    // at 12 and column 11 stays blank between them.
    Slot slot{page.shelfX + AtlasPadding, page.shelfY + AtlasPadding, index};
    for (int row = 0; row < h; ++row)
        std::memcpy(&page.pixels[static_cast<size_t>(slot.y + row) * width_ + slot.x], src + static_cast<ptrdiff_t>(row) * pitch,
                    static_cast<size_t>(w));
    page.shelfX += w + AtlasPadding;
    page.shelfHeight = std::max(page.shelfHeight, h + AtlasPadding);
    ++page.version;
    ++version_;
    return slot;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int w, int h, const uint8_t* src, int pitch) {
    // Rejecting bitmaps too big for an empty page here keeps them from opening a page in vain.
    if (w < 0 || h < 0 || w + AtlasPadding > width_ || h + AtlasPadding > height_) return std::nullopt;
    if (auto slot = AddToPage(pageCount() - 1, w, h, src, pitch)) return slot;
    if (pageCount() >= maxPages_) return std::nullopt;
    pages_.push_back({std::vector<uint8_t>(static_cast<size_t>(width_) * height_, 0)});
    return AddToPage(pageCount() - 1, w, h, src, pitch);
}

void GlyphAtlas::Clear() {
    pages_.resize(1);
    Page& first = pages_[0];
    std::fill(first.pixels.begin(), first.pixels.end(), uint8_t{0});
    first.shelfX = first.shelfY = first.shelfHeight = 0;
    ++first.version;
    ++version_;
    ++generation_;
}

} // namespace bm
