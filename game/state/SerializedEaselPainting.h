#pragma once
// SerializedEaselPainting: the painting on the easel, as stored in the saved game.
// Without a painting: no bytes, size 0 x 0, no stroke record, hasPainting false.

#include "engine/render/Texture2D.h"
#include "game/painting/SerializedStrokeRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bm {

struct SerializedEaselPainting {
    std::vector<uint8_t> bytes; // PNG of the canvas; empty without a painting
    int32_t width = 0;
    int32_t height = 0;
    std::optional<SerializedStrokeRecord> strokeRecord;
    bool hasPainting = false;

    // The canvas as a new ARGB32 texture with point sampling, ready to paint on.
    std::shared_ptr<Texture2D> GetTexture() const;
};

} // namespace bm
