#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace bm {

namespace {
constexpr int Padding = 1;
}

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int w, int h, const uint8_t* src, int pitch) {
    if (w < 0 || h < 0 || w + Padding > width_ || h + Padding > height_) return std::nullopt;
    if (shelfX_ + w + Padding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + Padding > height_) return std::nullopt;
    Slot slot{shelfX_ + Padding, shelfY_ + Padding};
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(slot.y + row) * width_ + slot.x], src + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
    shelfX_ += w + Padding;
    shelfHeight_ = std::max(shelfHeight_, h + Padding);
    ++version_;
    return slot;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    ++generation_;
}

} // namespace bm
